#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// What the program asks of an X11 window manager. Everything here does nothing, or answers
// nothing, when the program does not run on X11.
namespace platform {

// Keeps `window` out of the task bar and the pager. Call before it is first shown.
void keepOffTaskBar(QWidget& window);

// The frame, in device pixels, that the window manager will put around a fixed-size window
// with a title bar and a close button; nothing where it cannot tell.
std::optional<QMargins> expectedFrameExtents();

}  // namespace platform
