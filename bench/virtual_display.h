#pragma once

#include <string>
#include <vector>

// A private X server (Xvfb) with its own D-Bus session bus, as on a pupil's desktop, for
// the start-up rounds on X11. Xvfb picks a free display number itself (-displayfd), so
// the benchmark runs beside any other X server. Both end with this object.
class VirtualDisplay {
public:
    VirtualDisplay();  // starts them; on failure, error() says why
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The environment of this process with the X display and the session bus set, and
    // QT_QPA_PLATFORM=xcb: a program started with it opens its windows here.
    const std::vector<std::string>& environment() const { return environment_; }

private:
    int xServer_ = -1;  // process ids
    int sessionBus_ = -1;
    int xOutput_ = -1;  // their standard output, kept open while they run
    int busOutput_ = -1;
    std::string error_;
    std::vector<std::string> environment_;
};
