/*
 * Finds out whether an X11 desktop sets a logical DPI from the two sources Qt reads. The first is
 * the Xft.dpi line in each root window's RESOURCE_MANAGER text. The second is the Xft/DPI entry in
 * the _XSETTINGS_SETTINGS property of the window that owns that screen's _XSETTINGS_S selection.
 * x11DesktopSetsDpi opens its own connection and fetches both sources for each screen through
 * wholeProperty and xsettings. It parses them with xftDpiResource and with xsettingsNumber, which
 * walks the binary data through SettingsReader, and lets desktopSetsDpi decide for each screen.
 */
#include "platform/x11_dpi.h"

#include <QByteArrayList>
#include <QtEndian>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The XSETTINGS data reads every number in the byte order named by its first byte.
class SettingsReader {
public:
    explicit SettingsReader(const QByteArray& data) : data_(data) {}

    bool bigEndian() const { return data_.at(0) == 1; }
    bool has(int count) const { return position_ + count <= data_.size(); }
    void skip(int count) { position_ += count; }
    // Rounds up to the next multiple of 4, as the fields are padded: 5 becomes 8, and 8 stays 8.
    void skipPadded(int count) { position_ += (count + 3) / 4 * 4; }

    template <typename Number>
    Number number()
    {
        const char* at = data_.constData() + position_;
        position_ += int(sizeof(Number));
        return bigEndian() ? qFromBigEndian<Number>(at) : qFromLittleEndian<Number>(at);
    }

    // Copies without moving the cursor; mid() gives fewer bytes where the data ends early.
    QByteArray bytes(int count) const { return data_.mid(position_, count); }

private:
    const QByteArray& data_;
    int position_ = 0;
};

enum SettingType : quint8 { IntegerSetting = 0, TextSetting = 1, ColourSetting = 2 };

// Reads the property in pieces of 8192 units (32 KiB) until the server reports nothing left after
// it. A failed reply, a format other than 8 bits or another type ends the loop with what was read
// so far, which is empty for a missing property.
QByteArray wholeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QByteArray value;
    for (;;) {
        // The offset counts 32-bit units; each piece but the last is a whole number of them.
        const auto cookie = xcb_get_property(connection, 0, window, name, type, quint32(value.size()) / 4, 8192);
        const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                           &std::free);
        if (!reply || reply->format != 8 || reply->type != type)
            return value;
        value.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
        if (reply->bytes_after == 0)
            return value;
    }
}

xcb_atom_t existingAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // With only_if_exists set, the server creates no atom: a name nobody has interned gives
    // XCB_ATOM_NONE, and xsettings then reports no manager.
    const auto cookie = xcb_intern_atom(connection, 1, quint16(name.size()), name.constData());
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The data of the XSETTINGS manager of screen NUMBER, empty where it has none.
QByteArray xsettings(xcb_connection_t* connection, int number)
{
    const xcb_atom_t selection = existingAtom(connection, "_XSETTINGS_S" + QByteArray::number(number));
    const xcb_atom_t settings = existingAtom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE)
        return {};
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {};
    return wholeProperty(connection, owner->owner, settings, settings);
}

}  // namespace

std::optional<int> xftDpiResource(const QByteArray& resources)
{
    // xrdb writes each resource as "name:<tab>value", and Qt looks for that very form.
    static constexpr char name[] = "Xft.dpi:\t";
    std::optional<int> dpi;
    for (const QByteArray& line : resources.split('\n')) {
        if (!line.startsWith(name))
            continue;
        const QByteArray value = line.mid(int(std::strlen(name)));
        bool isNumber = false;
        // The last Xft.dpi line that reads as a number wins. For example, "96.5" fails toInt and
        // becomes 97 through qRound, while an unreadable value keeps the earlier one.
        int number = value.toInt(&isNumber);
        // Some GNOME versions wrote the DPI with a fraction.
        if (!isNumber)
            number = qRound(value.toDouble(&isNumber));
        if (isNumber)
            dpi = number;
    }
    return dpi;
}

std::optional<int> xsettingsNumber(const QByteArray& settings, const QByteArray& name)
{
    // Byte order, 3 unused bytes, serial, number of settings.
    if (settings.size() < 12 || (settings.at(0) != 0 && settings.at(0) != 1))
        return std::nullopt;
    SettingsReader reader(settings);
    reader.skip(8);
    const quint32 count = reader.number<quint32>();
    std::optional<int> found;
    for (quint32 i = 0; i < count; ++i) {
        // Type, an unused byte, the name's length, the name, the serial of its last change.
        if (!reader.has(4))
            return found;
        // bytes() does not move the cursor, so skip(2) passes both the type and the unused byte
        // before the 16-bit name length.
        const auto type = static_cast<quint8>(reader.bytes(1).at(0));
        reader.skip(2);
        const int nameLength = reader.number<quint16>();
        if (!reader.has(nameLength))
            return found;
        const QByteArray settingName = reader.bytes(nameLength);
        reader.skipPadded(nameLength);
        if (!reader.has(4))
            return found;
        reader.skip(4);
        switch (type) {
        case IntegerSetting: {
            if (!reader.has(4))
                return found;
            const auto value = reader.number<qint32>();
            if (settingName == name)
                found = value;
            break;
        }
        case TextSetting: {
            if (!reader.has(4))
                return found;
            const auto length = reader.number<qint32>();
            if (length < 0 || !reader.has(length))
                return found;
            bool isNumber = false;
            // A text that is not a plain integer is read past but not taken.
            const int value = reader.bytes(length).toInt(&isNumber);
            if (settingName == name && isNumber)
                found = value;
            reader.skipPadded(length);
            break;
        }
        case ColourSetting:
            if (!reader.has(8))
                return found;
            reader.skip(8);
            break;
        default:
            // The length of an unknown type's value is unknown: nothing after it can be read.
            return found;
        }
    }
    return found;
}

bool desktopSetsDpi(std::optional<int> resourceDpi, std::optional<int> xsettingsDpiTimes1024)
{
    // XSETTINGS, when present, decides even against the resource. A value of 98304 gives 96, while
    // 512 gives 0 and so no DPI, even with an Xft.dpi of 96.
    const std::optional<int> dpi = xsettingsDpiTimes1024 ? *xsettingsDpiTimes1024 / 1024 : resourceDpi;
    return dpi.value_or(0) > 0;
}

std::optional<bool> x11DesktopSetsDpi()
{
    // Opens a connection of its own to the display that DISPLAY names, closed by xcb_disconnect on
    // return. xcb_connect reports a failure through the error state rather than a null pointer.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                 &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    int number = 0;
    // number counts screens alongside the iterator, because the XSETTINGS selection of screen n is
    // named _XSETTINGS_S followed by n. The first screen that sets a DPI settles the answer.
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())); screen.rem;
         xcb_screen_next(&screen), ++number) {
        const QByteArray resources =
            wholeProperty(connection.get(), screen.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
        if (desktopSetsDpi(xftDpiResource(resources), xsettingsNumber(xsettings(connection.get(), number), "Xft/DPI")))
            return true;
    }
    return false;
}

}  // namespace platform
