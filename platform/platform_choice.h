#pragma once

// Which window system the program uses: call before the application object is created.
namespace platform {

// On Linux, prefers X11 (on a Wayland desktop through XWayland, where the windows can stand
// at their places) and falls back to Wayland where no X server is reachable; a platform
// chosen for the program from outside (QT_QPA_PLATFORM) wins. Windows and a web page
// have one window system each: nothing to choose.
void chooseWindowSystem();

// What the window system needs of the program once the application object exists. A
// desktop needs nothing more. A web page gets the screen reader's mirror of the controls
// from the start, and is told when the program ends, so it can say so.
void meetTheWindowSystem();

}  // namespace platform
