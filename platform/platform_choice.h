#pragma once

// Which window system the program uses: call before the application object is created.
namespace platform {

// Prefers X11 (on a Wayland desktop through XWayland, where the windows can stand at their
// places) and falls back to Wayland where no X server is reachable. A platform chosen for
// the program from outside (QT_QPA_PLATFORM) wins.
void preferX11WhereAvailable();

}  // namespace platform
