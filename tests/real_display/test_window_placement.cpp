// Where the windows stand and at which scale the program runs, worked out from the screen's
// available area and the window manager's frame, on the screens pupils have.
#include "platform/qt_compat.h"
#include "platform/window_placement.h"

#include <QTest>

using platform::fittingScale;
using platform::placeInside;

// Table-driven checks of platform::placeInside and platform::fittingScale: each _data slot builds
// rows that the matching slot fetches and compares with a single QCOMPARE.
class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void placeInside_data();
    void placeInside();
    void fittingScale_data();
    void fittingScale();
};

namespace {
// Its bottom edge is 55 + 546 = 601, the figure the bottom-edge rows below are measured against.
const QRect kMain(187, 55, 622, 546);   // the main window's stored client area
const QRect kForm3(436, 472, 582, 258);
// Frames of two window managers; the rows treat the top margin as the title bar.
const QMargins kOpenbox(1, 20, 1, 1);   // left, top, right, bottom
const QMargins kXfwm4(5, 29, 5, 5);
}  // namespace

void WindowPlacementTest::placeInside_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    QTest::newRow("fits: unchanged") << kMain << kXfwm4 << QRect(0, 0, 1366, 738) << kMain;
    // Openbox adds 1 below, so 601 + 1 = 602 is the lowest bottom that still fits; one pixel less
    // moves the window up by exactly that pixel.
    QTest::newRow("fits exactly at the bottom edge")
        << kMain << kOpenbox << QRect(0, 0, 1024, 602) << kMain;
    QTest::newRow("one pixel too low: up by one")
        << kMain << kOpenbox << QRect(0, 0, 1024, 601) << kMain.translated(0, -1);
    // Only y moves: 570 − 1 − 546 = 23; x stays because 187 + 622 + 1 is still inside 1024.
    QTest::newRow("1024x600 with a panel: up only") << kMain << kOpenbox << QRect(0, 0, 1024, 570)
                                                     << QRect(187, 23, 622, 546);
    // With no frame, x = 800 − 582 = 218 and y = 600 − 258 = 342.
    QTest::newRow("too far right and down: both axes")
        << kForm3 << QMargins() << QRect(0, 0, 800, 600) << QRect(218, 342, 582, 258);
    QTest::newRow("panel at the top: down below it")
        << QRect(10, 5, 100, 100) << kOpenbox << QRect(0, 30, 800, 570) << QRect(10, 50, 100, 100);
    QTest::newRow("panel on the left: right of it")
        << QRect(10, 100, 100, 100) << kXfwm4 << QRect(48, 0, 752, 600) << QRect(53, 100, 100, 100);
    // The area's right edge is 1366 + 600 = 1966, so x becomes 1966 − 100 = 1866, counted from the
    // area and not from 0.
    QTest::newRow("work area not at the origin")
        << QRect(1900, 100, 100, 100) << QMargins() << QRect(1366, 0, 600, 800) << QRect(1866, 100, 100, 100);
    // When both edges cannot be kept, the top wins: y = 29 leaves the 29-pixel top frame at the
    // area's top, and the bottom runs past 500.
    QTest::newRow("taller than the area: title bar kept in view")
        << kMain << kXfwm4 << QRect(0, 0, 1024, 500) << QRect(187, 29, 622, 546);
    // Likewise the left edge wins: x = 5 leaves the 5-pixel left frame in view.
    QTest::newRow("wider than the area: left edge kept in view")
        << kMain << kXfwm4 << QRect(0, 0, 600, 800) << QRect(5, 55, 622, 546);
}

void WindowPlacementTest::placeInside()
{
    QFETCH(QRect, stored);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(platform::placeInside(stored, frame, available), placed);
}

void WindowPlacementTest::fittingScale_data()
{
    QTest::addColumn<qreal>("screenScale");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("available");  // device pixels, panel of 30 excluded
    QTest::addColumn<qreal>("scale");

    // The expected scale never exceeds screenScale (the 3840 row keeps 2), and it never drops
    // below 1 unless the screen scale itself is below 1.
    QTest::newRow("1366x768 at 1: kept") << 1.0 << kXfwm4 << QSize(1366, 738) << 1.0;
    QTest::newRow("1366x768 at 1.25: kept") << 1.25 << kXfwm4 << QSize(1366, 738) << 1.25;
    QTest::newRow("1024x600 at 1, thin frame: kept") << 1.0 << kOpenbox << QSize(1024, 570) << 1.0;
    QTest::newRow("1024x600 at 1, thick frame: 1, never below") << 1.0 << kXfwm4 << QSize(1024, 570) << 1.0;
    QTest::newRow("1024x600 at 1.25: 1, never below") << 1.25 << kXfwm4 << QSize(1024, 570) << 1.0;
    QTest::newRow("1280x720 at 1.5: 1.2") << 1.5 << kOpenbox << QSize(1280, 690) << 1.2;
    // The expected 1.2 matches the frame being added unscaled: 546 × 1.2 + 29 + 5 = 689.2 fits
    // into 690, while 546 × 1.25 + 34 = 716.5 does not.
    QTest::newRow("1280x720 at 1.5, fits exactly at 1.2") << 1.5 << kXfwm4 << QSize(1280, 690) << 1.2;
    QTest::newRow("1920x1080 at 2: 1.85") << 2.0 << kOpenbox << QSize(1920, 1050) << 1.85;
    QTest::newRow("3840x2160 at 2: kept") << 2.0 << kXfwm4 << QSize(3840, 2130) << 2.0;
    // Height would allow far more; 622 × 1.4 = 870.8 fits into 900, but 622 × 1.45 = 901.9 does
    // not.
    QTest::newRow("width decides") << 1.5 << QMargins() << QSize(900, 2000) << 1.4;
    QTest::newRow("nothing fits: 1") << 1.5 << kOpenbox << QSize(200, 200) << 1.0;
    QTest::newRow("a screen scale below 1 is kept") << 0.75 << kOpenbox << QSize(200, 200) << 0.75;
}

void WindowPlacementTest::fittingScale()
{
    QFETCH(qreal, screenScale);
    QFETCH(QMargins, frame);
    QFETCH(QSize, available);
    QFETCH(qreal, scale);
    // Every row fits the main window's stored client size of 622 × 546.
    QCOMPARE(platform::fittingScale(screenScale, kMain.size(), frame, available), scale);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
