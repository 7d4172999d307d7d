// The logical DPI an X11 desktop sets, read from its X resources and its XSETTINGS data as
// Qt's X11 platform reads them: the Qt 5 build takes scale 1 only where the desktop sets none.
#include "platform/x11_dpi.h"

#include <QTest>
#include <QtEndian>

#include <optional>

using platform::desktopSetsDpi;
using platform::xftDpiResource;
using platform::xsettingsNumber;

namespace {

// Turns an optional result into the text the data columns hold, so one QCOMPARE checks both
// whether there is a value and what it is. For example, 144 becomes "144" and an empty result
// becomes "none".
QByteArray shown(std::optional<int> value) { return value ? QByteArray::number(*value) : QByteArray("none"); }

// XSETTINGS data as a settings manager writes it, in either byte order.
class XSettingsData {
public:
    // bigEndian sets the byte order of every multi-byte field written later. data() also marks it
    // in the first byte.
    explicit XSettingsData(bool bigEndian) : bigEndian_(bigEndian) {}

    // Appends an integer setting: type byte 0, then the header, then the value as a 4-byte signed
    // number in the chosen order.
    XSettingsData& integer(const QByteArray& name, qint32 value)
    {
        header(0, name);
        number(value);
        return *this;
    }
    // Appends a text setting (type 1): after the header come the text's length as 4 bytes and then
    // the text padded to a multiple of 4. "Greybird" (8 bytes) gets no padding; "rgb" gets one
    // zero byte.
    XSettingsData& text(const QByteArray& name, const QByteArray& value)
    {
        header(1, name);
        number(qint32(value.size()));
        padded(value);
        return *this;
    }
    // Appends a colour setting (type 2) whose 8-byte body is filler. A reader must step over it by
    // its type to reach the settings after it.
    XSettingsData& colour(const QByteArray& name)
    {
        header(2, name);
        body_.append(8, '\x7f');
        return *this;
    }

    // Assembles the block: the order byte, three zero bytes, a 4-byte serial, the 4-byte count of
    // settings, and then the settings in the order they were added. It reads count_, so call it
    // only after the last setter.
    QByteArray data() const
    {
        // Byte 0 is 1 for big-endian and 0 for little-endian. The "unknown byte order" row
        // overwrites it with 2.
        QByteArray data(1, bigEndian_ ? '\1' : '\0');
        data.append(3, '\0');
        QByteArray numbers(8, '\0');
        put(numbers.data(), quint32(7));  // serial
        put(numbers.data() + 4, count_);
        return data + numbers + body_;
    }

private:
    // Writes value at `at` in the chosen order. `at` must have room for sizeof(Number) bytes.
    template <typename Number>
    void put(char* at, Number value) const
    {
        if (bigEndian_)
            qToBigEndian(value, at);
        else
            qToLittleEndian(value, at);
    }
    // The template type sets the width: quint16 writes 2 bytes, while qint32 and quint32 write 4.
    template <typename Number>
    void number(Number value)
    {
        QByteArray bytes(int(sizeof(Number)), '\0');
        put(bytes.data(), value);
        body_.append(bytes);
    }
    void padded(const QByteArray& bytes)
    {
        body_.append(bytes);
        // Pads to the next multiple of 4. A 13-byte name such as "Net/ThemeName" gets (4 - 13 % 4)
        // % 4 = 3 zero bytes. The outer % 4 gives a length that is already a multiple 0 bytes
        // rather than 4.
        body_.append((4 - bytes.size() % 4) % 4, '\0');
    }
    // Each setting starts with its type byte, a zero byte, the name length as 2 bytes, the padded
    // name and a 4-byte serial. Each call adds one to the count that data() writes.
    void header(char type, const QByteArray& name)
    {
        body_.append(type);
        body_.append('\0');
        number(quint16(name.size()));
        padded(name);
        number(quint32(3));  // serial of its last change
        ++count_;
    }

    bool bigEndian_;
    // The number of settings written so far, which data() puts in the block header.
    quint32 count_ = 0;
    // The settings' bytes, which follow the 12-byte header.
    QByteArray body_;
};

}  // namespace

class X11DpiTest : public QObject {
    Q_OBJECT
private slots:
    void resource_data()
    {
        QTest::addColumn<QByteArray>("resources");
        QTest::addColumn<QByteArray>("dpi");

        QTest::newRow("none at all") << QByteArray() << QByteArray("none");
        QTest::newRow("as xrdb writes it") << QByteArray("Xft.dpi:\t144\n") << QByteArray("144");
        QTest::newRow("among others")
            << QByteArray("Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n")
            << QByteArray("120");
        QTest::newRow("only other resources") << QByteArray("Xft.antialias:\t1\nXcursor.size:\t24\n")
                                              << QByteArray("none");
        // When Xft.dpi appears twice, the later value wins, and the last line needs no newline.
        QTest::newRow("the last one counts") << QByteArray("Xft.dpi:\t96\nXft.dpi:\t192") << QByteArray("192");
        // 96.6 gives 97, so fractions are rounded to the nearest whole number, not truncated.
        QTest::newRow("with a fraction, rounded") << QByteArray("Xft.dpi:\t96.6\n") << QByteArray("97");
        QTest::newRow("no number") << QByteArray("Xft.dpi:\tlarge\n") << QByteArray("none");
        // A later value that is not a number leaves the earlier number standing.
        QTest::newRow("no number after a number")
            << QByteArray("Xft.dpi:\t120\nXft.dpi:\tlarge\n") << QByteArray("120");
        QTest::newRow("a space, not a tab, as Qt skips it") << QByteArray("Xft.dpi: 144\n") << QByteArray("none");
        // The name must match from the start of the line, not just end in Xft.dpi.
        QTest::newRow("another name that ends so") << QByteArray("MyXft.dpi:\t144\n") << QByteArray("none");
        // Zero is reported as a value, not as none. The "a resource of 0" row below shows that
        // desktopSetsDpi treats it as no setting.
        QTest::newRow("zero") << QByteArray("Xft.dpi:\t0\n") << QByteArray("0");
    }
    void resource()
    {
        QFETCH(QByteArray, resources);
        QFETCH(QByteArray, dpi);
        QCOMPARE(shown(xftDpiResource(resources)), dpi);
    }

    void xsettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        // Xft/DPI in XSETTINGS is the DPI times 1024: 147456 = 144 × 1024 and 98304 = 96 × 1024.
        QTest::addColumn<QByteArray>("dpiTimes1024");

        // Each well-formed case is built in both byte orders, so the reader must obey the order
        // byte.
        for (const bool bigEndian : {false, true}) {
            const char* order = bigEndian ? "big-endian" : "little-endian";
            QTest::addRow("%s: the only setting", order)
                << XSettingsData(bigEndian).integer("Xft/DPI", 147456).data() << QByteArray("147456");
            // Names and texts whose lengths are no multiple of 4 are padded.
            QTest::addRow("%s: after a text, a colour and integers", order)
                << XSettingsData(bigEndian)
                       .text("Net/ThemeName", "Greybird")
                       .colour("Gtk/Color")
                       .integer("Xft/Hinting", 1)
                       .integer("Xft/DPI", 98304)
                       .integer("Xft/Antialias", 1)
                       .data()
                << QByteArray("98304");
            // A text value made of digits is expected to be read as the number.
            QTest::addRow("%s: as a text", order)
                << XSettingsData(bigEndian).text("Xft/DPI", "122880").data() << QByteArray("122880");
            QTest::addRow("%s: only other settings", order)
                << XSettingsData(bigEndian).integer("Xft/Hinting", 1).text("Xft/RGBA", "rgb").data()
                << QByteArray("none");
        }
        // The name must match whole: "Xft/DPIX" does not count as "Xft/DPI".
        QTest::newRow("a longer name that starts the same")
            << XSettingsData(false).integer("Xft/DPIX", 98304).data() << QByteArray("none");
        QTest::newRow("a text that is no number")
            << XSettingsData(false).text("Xft/DPI", "large").data() << QByteArray("none");
        QTest::newRow("no data") << QByteArray() << QByteArray("none");
        // Starts from a valid block and then sets the order byte to 2, which is neither of the two
        // known values.
        QByteArray unknownOrder = XSettingsData(false).integer("Xft/DPI", 98304).data();
        unknownOrder[0] = '\2';
        QTest::newRow("an unknown byte order") << unknownOrder << QByteArray("none");
        // The last setting is 20 bytes: 1 type, 1 zero, 2 length, 8 for "Xft/DPI" with its pad
        // byte, 4 serial and 4 value.
        const QByteArray whole = XSettingsData(false).integer("Xft/Hinting", 1).integer("Xft/DPI", 98304).data();
        // Dropping one byte leaves only 3 of the value's 4 bytes.
        QTest::newRow("cut short in the value") << whole.left(whole.size() - 1) << QByteArray("none");
        // Dropping 10 bytes removes the value, the serial, the pad byte and the name's last
        // letter, so the block ends inside the name.
        QTest::newRow("cut short in the name") << whole.left(whole.size() - 10) << QByteArray("none");
    }
    void xsettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, dpiTimes1024);
        QCOMPARE(shown(xsettingsNumber(settings, "Xft/DPI")), dpiTimes1024);
    }

    void setsDpi_data()
    {
        // An int column cannot hold std::optional, so -1 stands for "not given" and given() maps
        // it back.
        QTest::addColumn<int>("resource");      // -1: none
        QTest::addColumn<int>("xsettings");     // DPI times 1024, -1: none
        QTest::addColumn<bool>("sets");

        QTest::newRow("neither") << -1 << -1 << false;
        QTest::newRow("the resource") << 144 << -1 << true;
        // A resource of 0 sets no DPI.
        QTest::newRow("a resource of 0") << 0 << -1 << false;
        QTest::newRow("the XSETTINGS value") << -1 << 96 * 1024 << true;
        // An XSETTINGS value, when present, decides alone: 0 there gives false even though the
        // resource is 144.
        QTest::newRow("XSETTINGS wins over the resource") << 144 << 0 << false;
        // 1000 is less than 1024, which is below 1 DPI, so it counts as not set.
        QTest::newRow("XSETTINGS below 1 dpi") << -1 << 1000 << false;
        QTest::newRow("both") << 120 << 144 * 1024 << true;
    }
    void setsDpi()
    {
        QFETCH(int, resource);
        QFETCH(int, xsettings);
        QFETCH(bool, sets);
        const auto given = [](int value) { return value < 0 ? std::nullopt : std::optional<int>(value); };
        QCOMPARE(desktopSetsDpi(given(resource), given(xsettings)), sets);
    }
};

// QTEST_APPLESS_MAIN creates no application object. These tests only parse bytes.
QTEST_APPLESS_MAIN(X11DpiTest)
#include "test_x11_dpi.moc"
