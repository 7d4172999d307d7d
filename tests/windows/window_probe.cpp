// Tells what Windows itself knows of the visible top-level windows: their styles, owner and
// place, the work area, the foreground window and the order in front.
// Run beside the program under test (on Wine in the test suite); prints one line per fact:
//
//   workarea LEFT TOP RIGHT BOTTOM
//   window HWND style=0x… exstyle=0x… owner=HWND|0x0 owner_visible=0|1 frame=L,T,R,B
//          client=X,Y,W,H title=TEXT
//   foreground HWND
//   zorder HWND HWND …   (front first)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring title(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

unsigned long long id(HWND window)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window));
}

// A function of its own, not a lambda: on 32-bit Windows a callback has the stdcall
// convention, which a lambda does not convert to.
BOOL CALLBACK addVisibleWindow(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && GetWindowTextLengthW(window) > 0)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> visibleWindows()
{
    std::vector<HWND> windows;
    // Front to back, as EnumWindows lists them.
    EnumWindows(addVisibleWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Reads windows in the physical pixels they have: per monitor (version 2) where Windows has it
// (Windows 10), else system-wide. Looked up when called, so that the probe loads on Windows 7.
void becomeDpiAware()
{
    using SetContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // By way of void (*)(), the cast between function types that GCC does not warn about.
    const auto setContext = user32 ? reinterpret_cast<SetContextFunction>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                                   : nullptr;
    if (setContext)
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    else
        SetProcessDPIAware();
}

}  // namespace

int main()
{
    becomeDpiAware();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("workarea %ld %ld %ld %ld\n", work.left, work.top, work.right, work.bottom);

    const std::vector<HWND> windows = visibleWindows();
    for (HWND window : windows) {
        RECT frame{};
        GetWindowRect(window, &frame);
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const HWND owner = GetWindow(window, GW_OWNER);
        std::printf("window 0x%llx style=0x%08lx exstyle=0x%08lx owner=0x%llx owner_visible=%d frame=%ld,%ld,%ld,%ld "
                    "client=%ld,%ld,%ld,%ld title=%s\n",
                    id(window), static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), id(owner),
                    owner && IsWindowVisible(owner) ? 1 : 0, frame.left, frame.top, frame.right, frame.bottom,
                    origin.x, origin.y, client.right, client.bottom, utf8(title(window)).c_str());
    }
    std::printf("foreground 0x%llx\n", id(GetForegroundWindow()));
    std::printf("zorder");
    for (HWND window : windows)
        std::printf(" 0x%llx", id(window));
    std::printf("\n");
    return 0;
}
