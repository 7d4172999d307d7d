#pragma once

// Which window system the program uses: call before the application object is created.
namespace platform {

// On Linux, prefers X11 (on a Wayland desktop through XWayland, where the windows can stand
// at their places) and falls back to Wayland where no X server is reachable; a platform
// chosen for the program from outside (QT_QPA_PLATFORM) wins. Windows has one window
// system: nothing to choose.
void chooseWindowSystem();

}  // namespace platform
