/*
 * Tests reference::ReferenceWindows, which opens one top-level window per ReferenceKind: show()
 * opens or re-activates a kind's window and window() hands back its widget. The data-driven tests
 * check each window's place, caption, fixed size, flags and attributes. Further tests check the
 * pixels of its picture, grabbed from the window and rendered at device pixel ratios 1 and 2. All
 * tests share one ReferenceWindows member. cleanup() closes every window and flushes the pending
 * deletions, so each test starts with no window of any kind.
 */
#include "platform/qt_compat.h"
#include "reference/reference_pictures.h"
#include "reference/reference_window.h"
#include "reference/reference_windows.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;
using reference::ReferenceKind;

// Registers ReferenceKind with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(ReferenceKind)

namespace {

// The loops run once for each kind, and its size fixes how many windows allThreeOpenTogether...
// expects.
constexpr std::array kAllKinds{ReferenceKind::Operations, ReferenceKind::Example, ReferenceKind::Priority};

// Closed windows delete themselves later; run those deletions now.
void runDeferredDeletes()
{
    // Widgets with WA_DeleteOnClose are destroyed through a posted deferred-delete event, so a
    // QPointer to a closed window turns null only after this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts visible top-level widgets with this object name; a result of 1 shows a second show()
// reused the window rather than opening a duplicate.
int openWindowsNamed(const QString& objectName)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            ++count;
    }
    return count;
}

// What a sampled pixel must show.
enum class Expected { Colour, DialogBackground, LightGrey };

}  // namespace

// Lets Expected be a QTest data column too.
Q_DECLARE_METATYPE(Expected)

class ReferenceWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void windowLooksAsStored_data();
    void windowLooksAsStored();

    void secondShowActivatesTheOpenWindowWhereItStands();
    void pressBringsBackAMinimisedWindow();
    void closedWindowReopensAtItsStoredPlace();
    void allThreeOpenTogetherAndCloseAllClosesThem();

    void pictureStandsAtTopLeftOfClientArea_data();
    void pictureStandsAtTopLeftOfClientArea();

    void pictureRendersAtDevicePixelRatio_data();
    void pictureRendersAtDevicePixelRatio();

private:
    // Kept across test functions; cleanup() empties it between them.
    reference::ReferenceWindows windows_;
};

void ReferenceWindowsTest::cleanup()
{
    windows_.closeAll();
    runDeferredDeletes();
}

void ReferenceWindowsTest::windowLooksAsStored_data()
{
    QTest::addColumn<ReferenceKind>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("clientArea");
    // Where it opens on the offscreen platform's screen: 800 x 800 in Qt 6, 800 x 600 in Qt 5.
    QTest::addColumn<QRect>("onSquareScreen");
    // Rows must fit both screens: Form2 opens at y 406 with height 336, reaching 742, which is
    // over 600, so on the short screen it moves up to 600 - 336 = 264. Form3 reaches x 436 + 582 =
    // 1018, so it moves to 800 - 582 = 218. Form4 fits everywhere.
    QTest::addColumn<QRect>("onShortScreen");
    QTest::addColumn<QSize>("pictureSize");

    // Form3 is moved left only as far as it takes to lie wholly on the screen.
    QTest::newRow("operations") << ReferenceKind::Operations << "Form2" << u"Некоторые логические операции"_s
                                << QRect(95, 406, 572, 336) << QRect(95, 406, 572, 336) << QRect(95, 264, 572, 336)
                                << QSize(569, 339);
    // Cyrillic А and В in the caption, not Latin.
    QTest::newRow("example") << ReferenceKind::Example << "Form3"
                             << u"Таблица истинности логического выражения \u0410 * (- \u0412)"_s
                             << QRect(436, 472, 582, 258) << QRect(218, 472, 582, 258) << QRect(218, 342, 582, 258)
                             << QSize(574, 252);
    QTest::newRow("priority") << ReferenceKind::Priority << "Form4"
                              << u"Порядок выполнения логических операций"_s << QRect(85, 443, 501, 75)
                              << QRect(85, 443, 501, 75) << QRect(85, 443, 501, 75) << QSize(500, 78);
}

void ReferenceWindowsTest::windowLooksAsStored()
{
    QFETCH(ReferenceKind, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QRect, clientArea);
    QFETCH(QRect, onSquareScreen);
    QFETCH(QRect, onShortScreen);
    QFETCH(QSize, pictureSize);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Fails early on any other screen, where every geometry row would be wrong.
    QVERIFY2(screen == QRect(0, 0, 800, 800) || screen == QRect(0, 0, 800, 600), "an unknown test screen");
    const QRect onSmallScreen = screen.height() == 800 ? onSquareScreen : onShortScreen;

    // Relies on cleanup(): no window of this kind may exist before show().
    QCOMPARE(windows_.window(kind), nullptr);
    windows_.show(kind);
    QWidget* window = windows_.window(kind);
    QVERIFY(window);
    // Geometry is only final once the platform has exposed the window.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QCOMPARE(window->objectName(), objectName);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->parentWidget(), nullptr);
    QVERIFY(window->isWindow());
    // geometry() excludes the frame, so the rows give the client area's place.
    QCOMPARE(window->geometry(), onSmallScreen);
    // Equal minimum and maximum sizes make the window fixed-size at its client area.
    QCOMPARE(window->minimumSize(), clientArea.size());
    QCOMPARE(window->maximumSize(), clientArea.size());
    // The picture need not match the client area: Form2's 569 x 339 picture is 3 pixels narrower
    // and 3 taller than its 572 x 336 client area, so it is cut off at the bottom and leaves a
    // strip at the right.
    QCOMPARE(reference::pictureSize(kind), pictureSize);

    const Qt::WindowFlags flags = window->windowFlags();
    // A plain window: window managers keep tool windows above the main window.
    QCOMPARE(window->windowType(), Qt::Window);
    // Only a title and a close button; the window has no minimise or maximise button.
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // Closing destroys the window, which the close tests rely on.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // The program waits for every reference window before it ends.
    QVERIFY(window->testAttribute(Qt::WA_QuitOnClose));
}

// Without a task-bar button, the press is the pupil's only way back to a minimised window.
void ReferenceWindowsTest::pressBringsBackAMinimisedWindow()
{
    windows_.show(ReferenceKind::Example);
    QPointer<QWidget> window = windows_.window(ReferenceKind::Example);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint place = window->pos();
    window->showMinimized();
    // Minimising is asynchronous, hence the polling check.
    QTRY_VERIFY(window->isMinimized());

    // A second show() must restore the same widget, not create another, and must leave its
    // position alone.
    windows_.show(ReferenceKind::Example);
    QCOMPARE(windows_.window(ReferenceKind::Example), window.data());
    QVERIFY(!window->isMinimized());
    QCOMPARE(window->pos(), place);
    // Activation is asynchronous too.
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
}

void ReferenceWindowsTest::secondShowActivatesTheOpenWindowWhereItStands()
{
    for (ReferenceKind kind : kAllKinds) {
        windows_.show(kind);
        QPointer<QWidget> first = windows_.window(kind);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        // Moves the window off its opening place, so re-placing it on the second show would show
        // up.
        const QPoint movedTo = first->pos() + QPoint(40, -30);
        first->move(movedTo);

        // Another window takes the front, then the second press brings this one back.
        const ReferenceKind other = kind == ReferenceKind::Operations ? ReferenceKind::Priority
                                                                      : ReferenceKind::Operations;
        windows_.show(other);
        // Waiting until the other window is active makes the later activation of this one a real
        // change.
        QTRY_COMPARE(QApplication::activeWindow(), windows_.window(other));

        windows_.show(kind);
        QCOMPARE(windows_.window(kind), first.data());
        QCOMPARE(openWindowsNamed(first->objectName()), 1);
        QCOMPARE(first->pos(), movedTo);
        QTRY_COMPARE(QApplication::activeWindow(), first.data());
        // Closes everything so the next kind starts from nothing.
        cleanup();
    }
}

void ReferenceWindowsTest::closedWindowReopensAtItsStoredPlace()
{
    for (ReferenceKind kind : kAllKinds) {
        windows_.show(kind);
        QPointer<QWidget> first = windows_.window(kind);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        const QRect stored = first->geometry();
        // After this move, reopening at the last position would differ from the stored geometry.
        first->move(first->pos() + QPoint(25, 25));

        QVERIFY(first->close());
        // The window is forgotten at once on close, before its deferred deletion has run.
        QCOMPARE(windows_.window(kind), nullptr);
        runDeferredDeletes();
        // WA_DeleteOnClose has now destroyed the widget.
        QVERIFY(first.isNull());

        windows_.show(kind);
        QWidget* second = windows_.window(kind);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QCOMPARE(second->geometry(), stored);
        QCOMPARE(openWindowsNamed(second->objectName()), 1);
    }
}

void ReferenceWindowsTest::allThreeOpenTogetherAndCloseAllClosesThem()
{
    // QPointer turns null when a widget is deleted instead of dangling, so the checks after
    // deletion stay valid.
    std::array<QPointer<QWidget>, kAllKinds.size()> opened;
    for (std::size_t i = 0; i < kAllKinds.size(); ++i) {
        windows_.show(kAllKinds[i]);
        opened[i] = windows_.window(kAllKinds[i]);
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        QVERIFY(opened[i]);
        QVERIFY(opened[i]->isVisible());
        // Each kind must have its own widget.
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(opened[i] != opened[j]);
    }

    windows_.closeAll();
    for (std::size_t i = 0; i < opened.size(); ++i) {
        QCOMPARE(windows_.window(kAllKinds[i]), nullptr);
        // closeAll() hides the windows at once; the widgets still exist until the deferred deletes
        // run.
        QVERIFY(!opened[i]->isVisible());
    }
    runDeferredDeletes();
    for (const QPointer<QWidget>& window : opened)
        QVERIFY(window.isNull());
}

void ReferenceWindowsTest::pictureStandsAtTopLeftOfClientArea_data()
{
    QTest::addColumn<ReferenceKind>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<QColor>("colour");

    // An invalid colour, for rows that do not compare against a colour.
    const QColor none;
    QTest::newRow("Form2 white background") << ReferenceKind::Operations << QPoint(2, 2) << Expected::Colour
                                            << QColor(Qt::white);
    QTest::newRow("Form2 negation: shaded rectangle")
        << ReferenceKind::Operations << QPoint(160, 247) << Expected::LightGrey << none;
    QTest::newRow("Form2 negation: white circle")
        << ReferenceKind::Operations << QPoint(77, 302) << Expected::Colour << QColor(Qt::white);
    QTest::newRow("Form2 disjunction: shaded circles")
        << ReferenceKind::Operations << QPoint(284, 284) << Expected::LightGrey << none;
    QTest::newRow("Form2 conjunction: orange lens")
        << ReferenceKind::Operations << QPoint(471, 284) << Expected::Colour << QColor(255, 165, 0);
    QTest::newRow("Form2 conjunction: white outside the lens")
        << ReferenceKind::Operations << QPoint(426, 259) << Expected::Colour << QColor(Qt::white);
    // Form2's client area is 572 wide but its picture only 569, so x 569 to 571 show the window
    // background.
    QTest::newRow("Form2 strip right of the picture")
        << ReferenceKind::Operations << QPoint(570, 100) << Expected::DialogBackground << none;

    QTest::newRow("Form3 window green") << ReferenceKind::Example << QPoint(1, 1) << Expected::Colour
                                        << QColor(0, 128, 0);
    QTest::newRow("Form3 empty C header") << ReferenceKind::Example << QPoint(82, 45) << Expected::Colour
                                          << QColor(192, 255, 192);
    QTest::newRow("Form3 empty cell, last row") << ReferenceKind::Example << QPoint(430, 240)
                                                << Expected::Colour << QColor(Qt::white);
    QTest::newRow("Form3 strip right of the picture")
        << ReferenceKind::Example << QPoint(578, 100) << Expected::DialogBackground << none;
    // Form3's picture is 252 tall in a 258-high client area, so y 255 lies below it.
    QTest::newRow("Form3 strip below the picture")
        << ReferenceKind::Example << QPoint(100, 255) << Expected::DialogBackground << none;

    QTest::newRow("Form4 light green") << ReferenceKind::Priority << QPoint(3, 3) << Expected::Colour
                                       << QColor(168, 255, 170);
    // Form4's picture is 78 tall but the client area only 75, so its last row, y 74, still shows
    // the picture.
    QTest::newRow("Form4 bottom edge, picture cut off")
        << ReferenceKind::Priority << QPoint(3, 74) << Expected::Colour << QColor(168, 255, 170);
    // x 500 is the first column past Form4's 500-wide picture.
    QTest::newRow("Form4 strip right of the picture")
        << ReferenceKind::Priority << QPoint(500, 30) << Expected::DialogBackground << none;
}

void ReferenceWindowsTest::pictureStandsAtTopLeftOfClientArea()
{
    QFETCH(ReferenceKind, kind);
    QFETCH(QPoint, point);
    QFETCH(Expected, expected);
    QFETCH(QColor, colour);

    windows_.show(kind);
    QWidget* window = windows_.window(kind);
    // A colour no picture uses, so the strip can only come from the dialog background.
    QPalette palette = window->palette();
    // Set before grab(), so the grabbed image carries this background.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    window->setPalette(palette);

    const QImage image = window->grab().toImage();
    // Equal sizes mean one image pixel per window pixel, so the data rows' points address the
    // window directly.
    QCOMPARE(image.size(), window->size());
    const QColor sampled = image.pixelColor(point);
    switch (expected) {
    case Expected::Colour:
        QCOMPARE(sampled, colour);
        break;
    case Expected::DialogBackground:
        QCOMPARE(sampled, QColor(255, 0, 255));
        break;
    case Expected::LightGrey:
        // Accepts any neutral grey from 160 up to 239 rather than one exact shade; the sampled
        // colour's name is reported on failure.
        QVERIFY2(sampled.red() == sampled.green() && sampled.green() == sampled.blue() && sampled.red() >= 160
                     && sampled.red() < 240,
                 qPrintable(sampled.name()));
        break;
    }
}

void ReferenceWindowsTest::pictureRendersAtDevicePixelRatio_data()
{
    QTest::addColumn<ReferenceKind>("kind");
    QTest::newRow("Form2") << ReferenceKind::Operations;
    QTest::newRow("Form3") << ReferenceKind::Example;
    QTest::newRow("Form4") << ReferenceKind::Priority;
}

void ReferenceWindowsTest::pictureRendersAtDevicePixelRatio()
{
    QFETCH(ReferenceKind, kind);
    const QSize size = reference::pictureSize(kind);

    const QPixmap single = reference::renderReferencePicture(kind, 1);
    const QPixmap twice = reference::renderReferencePicture(kind, 2);
    QCOMPARE(single.size(), size);
    QCOMPARE(single.devicePixelRatio(), 1.0);
    QCOMPARE(twice.size(), size * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    // At ratio 2 the pixmap is twice the size in pixels, but its device-independent size is the
    // picture size again.
    QCOMPARE(platform::deviceIndependentSize(twice), QSizeF(size));

    // The same drawing, twice as fine: a background corner keeps its colour.
    const QImage singleImage = single.toImage();
    const QImage twiceImage = twice.toImage();
    // Pixel (2, 2) at ratio 1 covers pixels (4, 4) to (5, 5) at ratio 2.
    QCOMPARE(twiceImage.pixelColor(4, 4), singleImage.pixelColor(2, 2));
    // The bottom-right pixels of both images are compared as well.
    QCOMPARE(twiceImage.pixelColor(twiceImage.width() - 1, twiceImage.height() - 1),
             singleImage.pixelColor(singleImage.width() - 1, singleImage.height() - 1));
}

// Creates the QApplication and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ReferenceWindowsTest)
#include "test_reference_windows.moc"
