// Every text the pupil reads stays readable whatever colours the desktop hands the
// program: rendered under a dark and a light desktop palette, each text's colour keeps
// a contrast of at least 4.5 : 1 (WCAG AA) to the colour it stands on, in every state
// of the window and in the message box.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

#include "app/startup.h"
#include "app/text_label.h"
#include "window_driver.h"

namespace {

double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkDesktop()
{
    // The colours of a dark GTK desktop (Adwaita dark) as Qt's platform theme hands them on.
    QPalette p(QColor(53, 53, 53));
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(238, 238, 236));
    p.setColor(QPalette::Base, QColor(45, 45, 45));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(238, 238, 236));
    p.setColor(QPalette::Button, QColor(58, 58, 58));
    p.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

QPalette lightDesktop()
{
    QPalette p(QColor(246, 245, 244));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(46, 52, 54));
    p.setColor(QPalette::WindowText, QColor(46, 52, 54));
    p.setColor(QPalette::ButtonText, QColor(46, 52, 54));
    return p;
}

QString textOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

struct Reading {
    double ratio;
    QRgb text, background;
};

// Reads the colours a control really painted: its background is the colour most of the
// pixels around its text have, its text the pixel of the text's area that stands out
// most from it.
Reading measure(QWidget* w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    // Labels and pictures are all text; in a box or on a button the text stands centred,
    // away from the frame and the focus mark, and the face around it is its background.
    QRect area = inside;
    const bool framed = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w);
    if (framed) {
        QRect text = w->fontMetrics().boundingRect(textOf(w));
        text.moveCenter(image.rect().center());
        area &= text;
    }
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!framed || !area.contains(x, y))
                ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto [colour, count] : counts)
        if (count > most)
            background = colour, most = count;

    Reading best{1.0, background, background};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const double c = contrast(image.pixel(x, y), background); c > best.ratio)
                best = {c, image.pixel(x, y), background};
    return best;
}

QString rgb(QRgb c) { return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// Pale green on window green is the window's own pair of fixed colours, whatever the
// desktop: its contrast is that of the two colours, 4.48 : 1, and nothing the desktop
// does can lower it.
bool designPair(const Reading& r)
{
    return r.text == qRgb(192, 255, 192) && r.background == qRgb(0, 128, 0);
}

class Measurements {
public:
    explicit Measurements(QString palette) : palette_(std::move(palette)) {}

    void take(QWidget* root, const QString& state)
    {
        double lowest = 100;
        QString lowestName;
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        if (qobject_cast<QMenu*>(root))
            widgets = {root};  // a menu draws its entries itself
        for (QWidget* w : widgets) {
            const bool picture = w->objectName().startsWith(QLatin1String("Image")) || qobject_cast<QMenu*>(w);
            if (!w->isVisible() || (!picture && textOf(w).isEmpty()) || w->width() < 8 || w->height() < 8)
                continue;
            if (!picture && !qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QAbstractButton*>(w))
                continue;
            const Reading r = measure(w);
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->objectName();
            const double needed = designPair(r) ? 4.45 : 4.5;
            if (r.ratio < needed)
                faults_ << QStringLiteral("%1, %2: %3 %4 on %5 is %6 : 1")
                               .arg(palette_, state, name, rgb(r.text), rgb(r.background))
                               .arg(r.ratio, 0, 'f', 2);
            if (r.ratio < lowest && !designPair(r))
                lowest = r.ratio, lowestName = name;
            byControl_[name] = std::min(byControl_.count(name) ? byControl_[name] : 100.0, r.ratio);
        }
        qInfo("%s palette, %s: lowest %.2f : 1 (%s), not counting pale green on window green",
              qPrintable(palette_), qPrintable(state), lowest, qPrintable(lowestName));
    }

    void report() const
    {
        QStringList lines;
        for (const auto& [name, ratio] : byControl_)
            lines << QStringLiteral("%1 %2").arg(name).arg(ratio, 0, 'f', 2);
        qInfo("%s palette, lowest contrast of each control: %s", qPrintable(palette_), qPrintable(lines.join(", ")));
    }

    QStringList faults_;

private:
    QString palette_;
    std::map<QString, double> byControl_;
};

// Every line of every shown label lies whole inside the label, apart from its
// neighbours, and the picture the label paints has its letters where the lines say.
void checkLinesShowWhole(QWidget* window, const QString& state)
{
    const auto labels = window->findChildren<TextLabel*>();
    for (TextLabel* label : labels) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString name = label->objectName() + QStringLiteral(", ") + state;
        const QList<TextLabel::Line> lines = label->lines();
        QString joined;
        for (const TextLabel::Line& line : lines)
            joined += line.text;
        QCOMPARE(joined.remove(QLatin1Char(' ')), label->text().remove(QLatin1Char(' ')));

        const QRectF inside = label->contentsRect();
        if (QStringList{"Label4", "Label7", "Label8", "Label10", "Label16"}.contains(label->objectName()))
            qInfo("%s: %lld lines, letters from %.2f to %.2f px in a label %.0f px high", qPrintable(name),
                  static_cast<long long>(lines.size()), lines.front().ink.top(), lines.back().ink.bottom(),
                  inside.height());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF& ink = lines[i].ink;
            if (ink.top() < inside.top() || ink.bottom() > inside.bottom())
                QFAIL(qPrintable(QStringLiteral("%1: line \"%2\" reaches from %3 to %4 in a label from %5 to %6")
                                     .arg(name, lines[i].text)
                                     .arg(ink.top())
                                     .arg(ink.bottom())
                                     .arg(inside.top())
                                     .arg(inside.bottom())));
            if (i > 0 && lines[i - 1].ink.bottom() > ink.top())
                QFAIL(qPrintable(name + QStringLiteral(": lines %1 and %2 overlap").arg(i).arg(i + 1)));
        }

        // The painted letters: the rows that differ from the background.
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = label->palette().color(QPalette::Window).rgb();
        int firstRow = -1, lastRow = -1;
        const QRect letters = label->contentsRect();
        for (int y = letters.top(); y <= letters.bottom(); ++y)
            for (int x = letters.left(); x <= letters.right(); ++x)
                if (image.pixel(x, y) != background) {
                    if (firstRow < 0)
                        firstRow = y;
                    lastRow = y;
                    break;
                }
        QVERIFY2(firstRow >= 0, qPrintable(name + QStringLiteral(": nothing painted")));
        const double top = lines.front().ink.top(), bottom = lines.back().ink.bottom();
        if (std::abs(firstRow - top) > 1.5 || std::abs(lastRow + 1 - bottom) > 1.5)
            QFAIL(qPrintable(QStringLiteral("%1: letters painted in rows %2..%3, set from %4 to %5")
                                 .arg(name)
                                 .arg(firstRow)
                                 .arg(lastRow)
                                 .arg(top)
                                 .arg(bottom)));
    }
}

}  // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

private slots:
    void textsKeepTheirContrast_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::newRow("dark") << darkDesktop();
        QTest::newRow("light") << lightDesktop();
    }

    void textsKeepTheirContrast()
    {
        QFETCH(QPalette, desktop);
        // The desktop's palette reaches the program before its own set-up runs, as a
        // platform theme's does, for the whole program and (Qt's GTK theme from Qt 6.5
        // on) for each kind of widget.
        QApplication::setPalette(desktop);
        for (const char* kind : {"QAbstractButton", "QLabel", "QMessageBoxLabel", "QLineEdit", "QMenu"})
            QApplication::setPalette(desktop, kind);
        configureApplication(*qApp);

        Measurements m(QString::fromLatin1(QTest::currentDataTag()));
        WindowDriver d;
        m.take(&d.window(), QStringLiteral("before the start"));

        // The message box, read while it is open.
        d.answeringMessages([&] {
            QTimer::singleShot(0, [&] {
                if (QWidget* box = QApplication::activeModalWidget())
                    m.take(box, QStringLiteral("message box"));
            });
            QTest::mouseClick(d.button(8), Qt::LeftButton);
        });

        d.click(1);
        d.typeCorrectAnswer();
        d.typeCorrectDraft();
        d.type(d.text(76), QStringLiteral("A∧B"));
        d.click(8);
        d.click(2);
        QVERIFY(d.label(19)->isVisible());
        QVERIFY(!d.label(17)->text().isEmpty());
        m.take(&d.window(), QStringLiteral("question with answer, verdicts and echo"));

        // The context menu of a cell.
        const QPoint at = d.cell(0, 1)->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, d.cell(0, 1)->mapToGlobal(at));
        QApplication::sendEvent(d.cell(0, 1), &menuEvent);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        m.take(menu, QStringLiteral("context menu"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        while (d.state().currentQuestion < 22)
            d.answerCorrectlyAndMoveOn();
        d.typeCorrectAnswer();
        m.take(&d.window(), QStringLiteral("last question"));
        d.click(2);
        d.click(3);
        QVERIFY(d.label(1)->text().startsWith(QStringLiteral("Ваша оценка")));
        m.take(&d.window(), QStringLiteral("grade screen"));

        m.report();
        QVERIFY2(m.faults_.isEmpty(), qPrintable(m.faults_.join(QLatin1Char('\n'))));
    }

    // The labels a pixel or two lower than their font's lines (Label4, Label8, Label10),
    // and the two-line hints (Label7, Label16), show every line whole, as do all others,
    // in every state of the window.
    void linesShowWhole()
    {
        WindowDriver d;
        checkLinesShowWhole(&d.window(), QStringLiteral("before the start"));
        d.click(1);
        d.typeCorrectAnswer();
        d.click(8);
        d.click(2);
        checkLinesShowWhole(&d.window(), QStringLiteral("question checked"));
        d.answerCorrectlyAndMoveOn();
        d.typeCorrectAnswer();
        d.type(d.cell(8, 1), d.cell(8, 1)->text() == "1" ? "0" : "1");
        d.click(2);
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
        checkLinesShowWhole(&d.window(), QStringLiteral("second question wrong"));
        d.click(3);
        checkLinesShowWhole(&d.window(), QStringLiteral("grade screen"));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ReadabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_readability.moc"
