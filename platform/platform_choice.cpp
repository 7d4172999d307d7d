#include "platform/platform_choice.h"

#include <cstdlib>

namespace platform {

void chooseWindowSystem()
{
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // Qt tries the platforms in this order. Setting without overwriting leaves an existing
    // choice as it is, without the program reading it.
    setenv("QT_QPA_PLATFORM", "xcb;wayland", 0);
#endif
}

#ifndef __EMSCRIPTEN__
void meetTheWindowSystem() {}
#endif

}  // namespace platform
