// Tells what Windows itself knows of the visible top-level windows: their styles, owner,
// place, scale and icons, the work area, the foreground window and the order in front.
// Run beside the program under test (on Wine in the test suite); prints one line per fact:
//
//   workarea LEFT TOP RIGHT BOTTOM
//   window HWND style=0x… exstyle=0x… owner=HWND|0 owner_visible=0|1 frame=L,T,R,B
//          client=X,Y,W,H dpi=N icon_small=0|1 icon_big=0|1 title=TEXT
//   foreground HWND
//   zorder HWND HWND …   (front first)
#include <windows.h>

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

bool hasIcon(HWND window, WPARAM which)
{
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(window, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, 2000, &icon);
    return icon != 0;
}

std::vector<HWND> visibleWindows()
{
    std::vector<HWND> windows;
    // Front to back, as EnumWindows lists them.
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window) && GetWindowTextLengthW(window) > 0)
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

int main()
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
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
        std::printf("window %p style=0x%08lx exstyle=0x%08lx owner=%p owner_visible=%d frame=%ld,%ld,%ld,%ld "
                    "client=%ld,%ld,%ld,%ld dpi=%u icon_small=%d icon_big=%d title=%s\n",
                    static_cast<void*>(window), static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), static_cast<void*>(owner),
                    owner && IsWindowVisible(owner) ? 1 : 0, frame.left, frame.top, frame.right, frame.bottom,
                    origin.x, origin.y, client.right, client.bottom, GetDpiForWindow(window),
                    hasIcon(window, ICON_SMALL) ? 1 : 0, hasIcon(window, ICON_BIG) ? 1 : 0, utf8(title(window)).c_str());
    }
    std::printf("foreground %p\n", static_cast<void*>(GetForegroundWindow()));
    std::printf("zorder");
    for (HWND window : windows)
        std::printf(" %p", static_cast<void*>(window));
    std::printf("\n");
    return 0;
}
