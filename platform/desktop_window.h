#pragma once

#include <QMargins>
#include <Qt>

#include <optional>

class QWidget;

// What the program asks of the desktop for its windows: one implementation per window
// system (X11, Windows). Each function does nothing, or answers nothing, on a window
// system it does not know (Wayland, the offscreen platform of the tests).
namespace platform {

// The frame of every window of the program: a title bar with the system menu and the close
// box, no minimise or maximise box, and a thin border that cannot be dragged to resize.
constexpr Qt::WindowFlags fixedWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

// Keeps `window` out of the task bar (and the pager and task switcher where the desktop has
// them) without keeping it above the program's other windows. Call before it is first shown.
void keepOffTaskBar(QWidget& window);

// The frame, in device pixels, that the desktop will put around a fixed-size window with a
// title bar and a close button; nothing where it cannot tell.
std::optional<QMargins> expectedFrameExtents();

// The frame, in device pixels, that the desktop says it has put around `window` once shown;
// nothing before, or where it does not say (weston's X window manager puts a frame with a
// shadow around the window and says nothing of it).
std::optional<QMargins> shownFrameExtents(const QWidget& window);

}  // namespace platform
