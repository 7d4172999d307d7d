#include "platform/desktop_window.h"

// In a web page the windows are drawn by Qt itself, in the page: no task bar to keep a
// window out of, and no window manager to ask about frames.
namespace platform {

void keepOffTaskBar(QWidget&) {}

std::optional<QMargins> expectedFrameExtents() { return std::nullopt; }

std::optional<QMargins> shownFrameExtents(const QWidget&) { return std::nullopt; }

}  // namespace platform
