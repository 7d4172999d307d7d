// The main window as laid out, its keyboard handling, and the start of a test.
#include <QClipboard>
#include <QFontInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <set>

#include "app/startup.h"
#include "quiz/bank.h"
#include "window_driver.h"

namespace {

// The message expected when Next is pressed before the start. The trailing spaces are part of the
// compared text.
const QString kNotStarted = QStringLiteral("Нажмите кнопку НАЧАТЬ ТЕСТ    ");
// The message expected when Next is pressed on a question that has not been checked.
const QString kUnchecked = QStringLiteral("Нажмите кнопку ПРОВЕРИТЬ    ");

// The focus cycle from Check round to the draft check, all controls visible.
QStringList fullFocusCycle()
{
    // Check comes first because it holds the focus when the window opens. The list is a cycle: Tab
    // from Command8 wraps back to Command2, and focusCycle relies on that.
    QStringList names{"Command2", "Command3", "Command4", "Command5"};
    for (int n = 1; n <= 80; ++n)
        names << QStringLiteral("Text%1").arg(n);
    names << "Command1" << "Command6" << "Command7" << "Command8";
    return names;
}

// Presses Tab (or Shift+Backtab) `steps` times from whatever has the focus and records the focused
// name after each press. It returns early with what it has if nothing has focus, and records an
// empty name when the focus is lost.
QStringList walkFocus(int steps, bool backward)
{
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return seen;
        QTest::keyClick(focused, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return seen;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowAsCreated()
    {
        WindowDriver d;
        MainWindow& w = d.window();
        QCOMPARE(w.objectName(), QStringLiteral("Form1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Таблицы истинности"));
        // Minimum and maximum equal the size, so the window cannot be resized.
        QCOMPARE(w.geometry(), QRect(187, 55, 622, 546));
        QCOMPARE(w.minimumSize(), QSize(622, 546));
        QCOMPARE(w.maximumSize(), QSize(622, 546));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 128, 0));

        // "Начать тест" alone in the picture band, no picture yet.
        QVERIFY(d.button(1)->isVisible());
        QVERIFY(d.visiblePictureSlots().empty());
        for (int n : {2, 4, 6, 11, 13, 17, 19})
            QVERIFY2(d.label(n)->text().isEmpty(), qPrintable(QStringLiteral("Label%1").arg(n)));
        QVERIFY(!d.label(19)->isVisible());
        QCOMPARE(d.text(1)->text(), QStringLiteral("A"));
        QCOMPARE(d.text(2)->text(), QStringLiteral("B"));
        for (int n = 3; n <= 80; ++n)
            QVERIFY(d.text(n)->text().isEmpty());
        // Check has the focus at first, the first entry of fullFocusCycle.
        QCOMPARE(QApplication::focusWidget(), d.button(2));
        // Timer1 is already ticking once a second when the window is created.
        QVERIFY(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(w.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 1000);
    }

    void controlsStandWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        // Pixels from twips ÷ 15, font pixels from points × 4 ÷ 3.
        QTest::newRow("Text1 A header") << "Text1" << QRect(24, 160, 33, 25) << 21 << true;
        QTest::newRow("Text4 A row 1") << "Text4" << QRect(24, 184, 33, 25) << 19 << true;
        QTest::newRow("Text27 C row 8") << "Text27" << QRect(88, 352, 33, 25) << 19 << true;
        QTest::newRow("Text28 Draft1 row 1") << "Text28" << QRect(120, 184, 57, 25) << 16 << false;
        QTest::newRow("Text67 Draft5 row 8") << "Text67" << QRect(400, 352, 105, 25) << 16 << false;
        QTest::newRow("Text75 Result row 8") << "Text75" << QRect(504, 352, 89, 25) << 19 << true;
        QTest::newRow("Text80 Draft5 header") << "Text80" << QRect(400, 160, 105, 25) << 16 << true;
        QTest::newRow("Label3 Result header") << "Label3" << QRect(504, 160, 89, 25) << 16 << true;
        QTest::newRow("Label14 clock caption") << "Label14" << QRect(256, 0, 121, 17) << 13 << false;
        QTest::newRow("Label12 colon") << "Label12" << QRect(304, 16, 25, 25) << 19 << true;
        QTest::newRow("Label1 task") << "Label1" << QRect(56, 40, 513, 25) << 19 << false;
        QTest::newRow("Label17 draft verdict") << "Label17" << QRect(296, 136, 129, 17) << 15 << true;
        QTest::newRow("Label19 echo") << "Label19" << QRect(432, 128, 169, 17) << 13 << true;
        QTest::newRow("Label18 attribution") << "Label18" << QRect(488, 472, 113, 33) << 12 << false;
        QTest::newRow("Command1 Start") << "Command1" << QRect(216, 64, 201, 33) << 16 << true;
        QTest::newRow("Command8 draft check") << "Command8" << QRect(136, 128, 153, 25) << 13 << true;
        QTest::newRow("Command5 operations") << "Command5" << QRect(40, 464, 153, 17) << 11 << true;
        QTest::newRow("Command3 Exit") << "Command3" << QRect(248, 480, 129, 33) << 16 << true;
        // A fontPixels of -1 marks a picture slot, for which the font checks are skipped.
        QTest::newRow("Image16") << "Image16" << QRect(192, 64, 188, 35) << -1 << false;
        QTest::newRow("Image6") << "Image6" << QRect(240, 72, 136, 34) << -1 << false;
        QTest::newRow("Image26") << "Image26" << QRect(232, 64, 136, 32) << -1 << false;
    }

    void controlsStandWhereTheyBelong()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        // Each row builds a fresh window, so no row depends on another's state.
        WindowDriver d;
        QWidget* w = d.window().findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
        if (fontPixels > 0) {
            QCOMPARE(w->font().pixelSize(), fontPixels);
            QCOMPARE(w->font().bold(), bold);
            // Drawn in the face that Arial is drawn in: Arial itself, or the face the
            // platform puts in its place (Liberation Sans on Linux).
            QCOMPARE(QFontInfo(w->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
            // Requires the font to be matched as requested, not replaced by a near face.
            QVERIFY(QFontInfo(w->font()).exactMatch());
        }
    }

    void colours()
    {
        WindowDriver d;
        auto colour = [](QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); };
        QCOMPARE(colour(d.text(1), QPalette::Base), QColor(192, 255, 192));
        QCOMPARE(colour(d.text(1), QPalette::Text), QColor(0, 64, 0));
        QCOMPARE(colour(d.text(4), QPalette::Text), QColor(0, 64, 0));
        // Text76 has a green base and white text, unlike the pale green headers.
        QCOMPARE(colour(d.text(76), QPalette::Base), QColor(0, 128, 0));
        QCOMPARE(colour(d.text(76), QPalette::Text), QColor(255, 255, 255));
        QCOMPARE(colour(d.label(3), QPalette::Window), QColor(192, 255, 192));
        QCOMPARE(colour(d.label(5), QPalette::WindowText), QColor(192, 255, 192));
        QCOMPARE(colour(d.label(19), QPalette::WindowText), QColor(192, 0, 0));
        QCOMPARE(colour(d.label(1), QPalette::WindowText), QColor(255, 255, 255));
        QCOMPARE(colour(d.button(2), QPalette::Button), QColor(0, 192, 0));
        // The draft check's button colour must differ from the green of Check.
        QVERIFY(colour(d.button(8), QPalette::Button) != QColor(0, 192, 0));
        QVERIFY(d.text(4)->alignment() & Qt::AlignHCenter);
        QVERIFY(d.label(5)->alignment() & Qt::AlignRight);
        QVERIFY(d.label(6)->alignment() & Qt::AlignLeft);
        QCOMPARE(d.label(3)->frameShape(), QFrame::Box);

        // The window really paints green around its controls.
        const QImage image = d.window().grab().toImage();
        // The point (5, 540) lies inside the 622×546 window near its bottom-left corner, where no
        // control in the geometry table stands.
        QCOMPARE(image.pixelColor(5, 540), QColor(0, 128, 0));
    }

    void focusCycle()
    {
        WindowDriver d;
        const QStringList cycle = fullFocusCycle();
        QStringList forward = cycle.mid(1);
        forward << cycle.first();
        // The cycle has 4 + 80 + 4 = 88 entries. Starting on Command2, 88 Tabs visit Command3
        // through Command8 and end back on Command2, which is the cycle rotated by one.
        QCOMPARE(walkFocus(static_cast<int>(cycle.size()), false), forward);

        QStringList backward;
        for (auto it = cycle.rbegin(); it != cycle.rend(); ++it)
            backward << *it;
        // Shift+Tab from Command2 goes to Command8 first, so the expected list is the cycle
        // reversed, ending on Command2.
        QCOMPARE(walkFocus(static_cast<int>(cycle.size()), true), backward);
    }

    void focusSkipsHiddenControls()
    {
        WindowDriver d;
        // An empty result from click means no message box came up.
        QVERIFY(d.click(1).empty());
        QVERIFY(!d.button(1)->isVisible());
        // From the last draft header the focus goes past the hidden Start to the example button.
        d.text(80)->setFocus();
        // Text80 is the last cell, and Command1 would come next; since Start is hidden after the
        // start, Tab lands on Command6.
        QCOMPARE(walkFocus(1, false), QStringList{"Command6"});
        QCOMPARE(walkFocus(1, true), QStringList{"Text80"});
    }

    void keysPressTheFocusedButtonOnly()
    {
        WindowDriver d;
        d.button(4)->setFocus();
        // Space, Return and Enter each press Next while it has the focus, and before the start
        // each gives the not-started message.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            const auto seen = d.answeringMessages([&] { QTest::keyClick(d.button(4), key); });
            QVERIFY2(isAttention(seen, kNotStarted), qPrintable(QString::number(key)));
        }
        // Enter in a cell presses nothing, not even the button that had the focus before.
        d.text(4)->setFocus();
        const auto seen = d.answeringMessages([&] {
            QTest::keyClick(d.text(4), Qt::Key_Return);
            QTest::keyClick(d.text(4), Qt::Key_Enter);
        });
        QVERIFY(seen.empty());
        QVERIFY(!d.state().started);
        QVERIFY(d.button(1)->isVisible());
        // With no default or auto-default button, Enter in a cell has no button to fall through
        // to.
        for (QPushButton* b : d.window().findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
    }

    void cellsKeepAnyText()
    {
        WindowDriver d;
        // The samples include a leading space, a trailing space, a Cyrillic letter, a sign and a
        // logic symbol. Each goes into its own row (0 to 6), column 1, and must come back
        // unchanged.
        const QStringList samples{"10", " 1", "x", "1 ", "О", "+1", "∧"};
        for (int i = 0; i < samples.size(); ++i) {
            d.type(d.cell(i, 1), samples[i]);
            QCOMPARE(d.cell(i, 1)->text(), samples[i]);
        }
        d.type(d.text(1), QStringLiteral("Х"));
        QCOMPARE(d.text(1)->text(), QStringLiteral("Х"));
    }

    void cellKeepsAHundredThousandCharacters()
    {
        WindowDriver d;
        QString big;
        big.reserve(100000);
        // i % 7 cycles through the seven characters of the literal.
        for (int i = 0; i < 99000; ++i)
            big += QChar(u"01 аЯz∨"[i % 7]);
        QString typed;
        for (int i = 0; i < 1000; ++i)
            typed += QChar(u"10"[i % 2]);
        QLineEdit* box = d.cell(8, 3);
        box->setFocus();
        QTest::keyClicks(box, typed);
        QApplication::clipboard()->setText(big);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // 1000 typed characters plus 99000 pasted ones make 100000. This is more than QLineEdit's
        // default maximum length of 32767, so the cells must allow longer text.
        QCOMPARE(box->text().size(), 100000);
        QCOMPARE(box->text(), typed + big);
    }

    void nextBeforeStartRefuses()
    {
        WindowDriver d;
        d.type(d.cell(0, 1), QStringLiteral("1"));
        // Next refuses before the start and leaves the typed cell, the question number and the
        // Start button as they were.
        QVERIFY(isAttention(d.click(4), kNotStarted));
        QVERIFY(d.label(6)->text().isEmpty());
        QVERIFY(d.button(1)->isVisible());
        QCOMPARE(d.cell(0, 1)->text(), QStringLiteral("1"));
        QCOMPARE(d.state().currentQuestion, 0);
    }

    void startShowsTheFirstQuestion()
    {
        WindowDriver d;
        // Fills every cell except the A and B headers, then changes the A header, so the checks
        // below can show what Start empties and what it keeps.
        for (int n = 3; n <= 80; ++n)
            d.text(n)->setText(QStringLiteral("x"));
        d.type(d.text(1), QStringLiteral("Z"));

        QVERIFY(d.click(1).empty());

        const quiz::TestState& s = d.state();
        QVERIFY(s.started);
        QCOMPARE(s.currentQuestion, 1);
        QCOMPARE(d.label(6)->text(), QStringLiteral("1"));
        QVERIFY(!d.button(1)->isVisible());
        // As a set, the order must hold 22 distinct entries whose smallest is 1 and largest is 22.
        std::set<int> order(s.order.begin(), s.order.end());
        QCOMPARE(order.size(), std::size_t{22});
        QCOMPARE(*order.begin(), 1);
        QCOMPARE(*order.rbegin(), 22);

        // The bank entry shown for the current question must be the one whose picture slot is the
        // only visible one.
        const int bank = s.bankNumberOnScreen();
        const auto visible = d.visiblePictureSlots();
        QCOMPARE(visible.size(), std::size_t{1});
        const auto slotName = quiz::questionBank().question(bank).pictureSlot;
        QCOMPARE(visible.front()->objectName(), QString::fromUtf8(slotName.data(), static_cast<qsizetype>(slotName.size())));
        // The C header is filled only when the question shown uses a third variable.
        QCOMPARE(d.text(3)->text(), quiz::questionBank().usesThirdVariable(bank) ? QStringLiteral("C") : QString());

        // Everything typed before the start is gone, but the A and B headers are never touched.
        QCOMPARE(d.text(1)->text(), QStringLiteral("Z"));
        QCOMPARE(d.text(2)->text(), QStringLiteral("B"));
        for (int n = 4; n <= 80; ++n)
            QVERIFY(d.text(n)->text().isEmpty());
    }

    void nextOnAnUncheckedQuestionRefusesButEmptiesVerdicts()
    {
        WindowDriver d;
        d.click(1);
        d.type(d.cell(3, 1), QStringLiteral("1"));
        QVERIFY(d.click(8).empty());  // the draft check writes its verdict
        QVERIFY(!d.label(17)->text().isEmpty());

        // Next refuses on an unchecked question, yet empties labels 17, 2 and 19 and hides 19. The
        // question number and the typed cell stay.
        QVERIFY(isAttention(d.click(4), kUnchecked));
        QVERIFY(d.label(17)->text().isEmpty());
        QVERIFY(d.label(2)->text().isEmpty());
        QVERIFY(d.label(19)->text().isEmpty());
        QVERIFY(!d.label(19)->isVisible());
        QCOMPARE(d.label(6)->text(), QStringLiteral("1"));
        QCOMPARE(d.cell(3, 1)->text(), QStringLiteral("1"));
        QCOMPARE(d.state().currentQuestion, 1);
    }

    // Text-box frames are copied from drawings kept per size, state and colours: the copy
    // must look exactly as Fusion draws the frame itself, at every pixel ratio.
    void textBoxFramesLookAsDrawnDirectly()
    {
        WindowDriver d;
        // QStyleFactory::create returns a new style that the caller owns, so unique_ptr frees it
        // at the end of the test.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        d.cell(0, 1)->setFocus();  // one focused cell: its frame is drawn in the highlight colour
        // QTRY_VERIFY waits, because the focus may arrive only after events are processed.
        QTRY_VERIFY(d.cell(0, 1)->hasFocus());
        // An answer cell, the focused one, a draft cell, a header cell on pale green, a draft header.
        for (QLineEdit* box : {d.cell(0, 2), d.cell(0, 1), d.cell(4, 3), d.text(1), d.text(77)}) {
            for (qreal ratio : {1.0, 2.0}) {
                const QImage cached = picture(box, ratio);
                // Renders the same box once in Fusion drawn directly, then setStyle(nullptr)
                // returns it to the application's style for the next round.
                box->setStyle(fusion.get());
                const QImage direct = picture(box, ratio);
                box->setStyle(nullptr);
                QVERIFY2(closeEnough(cached, direct), qPrintable(box->objectName()));
            }
        }
    }

private:
    static QImage picture(QWidget* box, qreal ratio)
    {
        // The image is sized in device pixels: a 33×25 box at ratio 2 gives 66×50. The ratio set
        // next makes render draw in logical coordinates.
        QImage image(box->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);  // whatever the frame leaves uncovered must match too
        box->render(&image);
        return image;
    }

    // Equal but for rounding: blending the kept frame in one step may differ by one level.
    static bool closeEnough(const QImage& a, const QImage& b)
    {
        // Images of different sizes never count as close.
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                // Red, green and blue may each differ by at most one level. Alpha is not compared.
                if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                    std::abs(qBlue(p) - qBlue(q)) > 1) {
                    // Logs the first differing pixel with both values and then stops looking.
                    qWarning("at %d,%d of %dx%d: %08x %08x", x, y, a.width(), a.height(), p, q);
                    return false;
                }
            }
        return true;
    }
};

int main(int argc, char* argv[])
{
    // These tests need a full QApplication configured like the program's own before qExec runs
    // them.
    QApplication app(argc, argv);
    configureApplication(app);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
