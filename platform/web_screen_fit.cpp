#include "platform/screen_fit.h"

#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

// In a web page the screen is the page's area for the program. The pupil scales the page
// with the browser's own zoom, and a page smaller than a window scrolls: the program keeps
// its own scale.
namespace platform {
namespace {

// The frame Qt draws around a page's window with a title bar: a border of 4 pixels and a
// title bar of 22 above the client area.
QMargins pageWindowFrame() { return {4, 26, 4, 4}; }

}  // namespace

void fitScaleToScreen(const QSize&) {}

void placeOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The page's windows draw their frame (title bar and border) around the client area;
    // the first window placed, the main window, stands in the middle of the page, and every
    // later one where it stands relative to the main window on a desktop.
    static std::optional<QPoint> shift;
    const QRect area = screen->availableGeometry();
    const QMargins frame = pageWindowFrame();
    if (!shift) {
        const QRect framed = window.geometry().marginsAdded(frame);
        const QPoint centred(area.left() + (area.width() - framed.width()) / 2,
                             area.top() + (area.height() - framed.height()) / 2);
        shift = centred - framed.topLeft();
    }
    const QRect placed = placeInside(window.geometry().translated(*shift), frame, area);
    if (placed != window.geometry())
        window.setGeometry(placed);
}

}  // namespace platform
