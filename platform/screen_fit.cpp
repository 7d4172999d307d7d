#include "platform/screen_fit.h"

#include "platform/window_placement.h"
#include "platform/desktop_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>

namespace platform {
namespace {

// The frame of the program's windows in device pixels: the desktop's own answer where it
// gives one; on X11 without it, room for a common title bar and border; none where the
// platform draws no frames around placed windows.
QMargins frameInDevicePixels()
{
    static const QMargins frame = [] {
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        return expectedFrameExtents().value_or(x11 ? QMargins(6, 40, 6, 6) : QMargins());
    }();
    return frame;
}

QMargins frameInPixels(qreal scale)
{
    const QMargins device = frameInDevicePixels();
    const auto up = [scale](int v) { return static_cast<int>(std::ceil(v / scale)); };
    return {up(device.left()), up(device.top()), up(device.right()), up(device.bottom())};
}

}  // namespace

void fitScaleToScreen(const QSize& largestClientArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal scale = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const qreal fitting = fittingScale(scale, largestClientArea, frameInDevicePixels(), available);
    if (qFuzzyCompare(fitting, scale))
        return;
    // Qt multiplies its global factor with the screen's own; find the screen's own first.
    QHighDpiScaling::setGlobalFactor(1.0);
    QHighDpiScaling::setGlobalFactor(fitting / screen->devicePixelRatio());
}

void placeOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Stored places count from the top-left corner of the screen.
    const QRect stored = window.geometry().translated(screen->geometry().topLeft());
    const QRect placed = placeInside(stored, frameInPixels(screen->devicePixelRatio()), screen->availableGeometry());
    if (placed != window.geometry())
        window.setGeometry(placed);
}

}  // namespace platform
