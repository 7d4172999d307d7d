#include "platform/screen_fit.h"

#include "platform/window_placement.h"
#include "platform/desktop_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>
#include <optional>

namespace platform {
namespace {

// The frame of the program's windows in device pixels as the desktop tells it before a window
// is shown; nothing where it cannot tell (kwin, weston's X window manager).
const std::optional<QMargins>& answeredFrame()
{
    static const std::optional<QMargins> frame = expectedFrameExtents();
    return frame;
}

// In device pixels at the screen's scale `scale`: the desktop's answer, or where it cannot
// tell, room for a common title bar and border on X11, grown with the scale as KDE's title
// bars grow (too much room costs a step of scale; too little cuts the window off); none
// where the platform draws no frames around placed windows.
QMargins frameInDevicePixels(qreal scale)
{
    if (answeredFrame())
        return *answeredFrame();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const auto up = [scale](int v) { return static_cast<int>(std::ceil(v * scale)); };
    return {up(6), up(40), up(6), up(6)};
}

// Device pixels to pixels, rounded up: a frame is never taken for smaller than it is.
QMargins inPixels(const QMargins& device, qreal scale)
{
    const auto down = [scale](int v) { return static_cast<int>(std::ceil(v / scale)); };
    return {down(device.left()), down(device.top()), down(device.right()), down(device.bottom())};
}

QMargins frameInPixels(qreal scale) { return inPixels(frameInDevicePixels(scale), scale); }

// The frame the window manager says it has put around a shown window, in pixels; nothing
// before it has.
std::optional<QMargins> shownFrame(const QWidget& window)
{
    const std::optional<QMargins> device = shownFrameExtents(window);
    if (!device)
        return std::nullopt;
    return inPixels(*device, window.devicePixelRatioF());
}

// The frame of a window about to be shown: the desktop's answer, else the frame of a window of
// the program it has framed already (all have the same kind of frame), else the guess.
std::optional<QMargins> knownFrameInPixels(qreal scale)
{
    if (answeredFrame())
        return frameInPixels(scale);
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (const auto frame = shownFrame(*shown))
            return frame;
    }
    return std::nullopt;
}

// Where the frame was guessed: once the window manager has framed the window, places it
// again from its stored place with its real frame, if that moves it. The frame comes after
// the window's first paint, seconds after it where the window manager draws its frames in
// a process of its own that is still starting (mutter 48): it is looked for every 100 ms
// for up to 10 s, and no longer once the window has been moved from where it was put.
class PlaceAgainWhenFramed : public QObject {
public:
    PlaceAgainWhenFramed(QWidget& window, const QRect& stored, const QRect& available)
        : QObject(&window), window_(window), stored_(stored), available_(available), placed_(window.geometry().topLeft())
    {
        window.installEventFilter(this);
        poll_.setInterval(100);
        connect(&poll_, &QTimer::timeout, this, &PlaceAgainWhenFramed::placeWhenFramed);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            poll_.start();
        }
        return false;
    }

private:
    void placeWhenFramed()
    {
        const bool moved = window_.geometry().topLeft() != placed_;
        const auto frame = moved ? std::nullopt : shownFrame(window_);
        if (!moved && !frame && ++polls_ < 100)
            return;
        if (frame) {
            const QRect placed = placeInside(stored_, *frame, available_);
            if (placed.topLeft() != window_.geometry().topLeft())
                window_.move(window_.pos() + placed.topLeft() - window_.geometry().topLeft());
        }
        poll_.stop();
        deleteLater();
    }

    QWidget& window_;
    const QRect stored_;
    const QRect available_;
    const QPoint placed_;
    QTimer poll_;
    int polls_ = 0;
};

}  // namespace

void fitScaleToScreen(const QSize& largestClientArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal scale = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const qreal fitting = fittingScale(scale, largestClientArea, frameInDevicePixels(scale), available);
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
    const QRect available = screen->availableGeometry();
    const qreal scale = screen->devicePixelRatio();
    const std::optional<QMargins> known = knownFrameInPixels(scale);
    const QRect placed = placeInside(stored, known.value_or(frameInPixels(scale)), available);
    if (placed != window.geometry())
        window.setGeometry(placed);
    if (!known && QGuiApplication::platformName() == QLatin1String("xcb"))
        new PlaceAgainWhenFramed(window, stored, available);
}

}  // namespace platform
