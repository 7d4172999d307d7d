/*
 * Starts a private Xvfb and then a D-Bus session daemon, each reporting where to reach it as the
 * first line on a pipe. From these it builds a copy of this process's environment that points at
 * them. The destructor stops the bus, then the X server, then closes both pipes.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace {

// Starts `arguments` with its standard output on a pipe and returns the first line it
// writes there (Xvfb its display number, dbus-daemon the bus address). The pipe stays
// open in `output`, so that a late write cannot kill the server with SIGPIPE.
bool startAndReadLine(std::vector<std::string> arguments, int& pid, int& output, std::string& line)
{
    int ends[2];
    // With close-on-exec, neither end leaks into this child, into the second server or into later
    // programs. The dup2 copy on standard output stays open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the write end here, read would never see end of file if the child died
    // before writing.
    close(ends[1]);
    output = ends[0];
    if (spawnError != 0) {
        pid = -1;
        return false;
    }
    pollfd ready{output, POLLIN, 0};
    char c = 0;
    // Each character may take up to 10 s. A timeout, end of file or error ends the loop without a
    // newline, so the call fails; "42\n" yields "42".
    while (poll(&ready, 1, 10000) == 1 && read(output, &c, 1) == 1 && c != '\n')
        line += c;
    return c == '\n' && !line.empty();
}

void stop(int pid)
{
    // kill with -1 would signal every process this one may signal.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDisplay::VirtualDisplay()
{
    std::string displayNumber;
    std::string busAddress;
    // The bus is tried only after Xvfb started, and any error makes running() false.
    if (!startAndReadLine({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, xServer_,
                          xOutput_, displayNumber))
        error_ = "cannot start Xvfb (Debian package xvfb)";
    else if (!startAndReadLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, sessionBus_,
                               busOutput_, busAddress))
        error_ = "cannot start a D-Bus session bus (Debian package dbus-daemon)";
    if (!running())
        return;

    // The four names are removed and then set again below, so outside values never reach the
    // children.
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "DBUS_SESSION_BUS_ADDRESS" &&
            name != "QT_QPA_PLATFORM")
            environment_.push_back(entry);
    }
    environment_.push_back("DISPLAY=:" + displayNumber);
    environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress);
    environment_.push_back("QT_QPA_PLATFORM=xcb");
}

VirtualDisplay::~VirtualDisplay()
{
    stop(sessionBus_);
    stop(xServer_);
    // Both pipes are closed only after both processes have been waited for.
    for (const int fd : {xOutput_, busOutput_})
        if (fd >= 0)
            close(fd);
}
