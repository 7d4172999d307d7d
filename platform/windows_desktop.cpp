#include "platform/desktop_window.h"
#include "platform/qt_compat.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace platform {
namespace {

// Marks, on the window itself, that it is to stay off the task bar. Window properties die
// with their window, so nothing needs forgetting when a reference window is closed.
const wchar_t* const kOffTaskBar = L"TruthTables.OffTaskBar";

// Windows gives a task-bar button (and a place in Alt+Tab) to every visible top-level
// window that has no owner, and keeps an owned window above its owner. The windows kept
// off the task bar are owned by this window, which is never shown: they get no button
// and stay above none of the program's windows.
HWND hiddenOwner()
{
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                              GetModuleHandleW(nullptr), nullptr);
    return owner;
}

// Qt sets a window's owner from its transient parent each time it shows the window, after
// which Windows sends WM_SHOWWINDOW, before the window becomes visible and the task bar
// looks at it: the owner is given there. (A transient parent would do the same, but Qt
// would then no longer count the window among those that keep the program running.)
class OwnerBeforeShowing : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, NativeEventResult* /*result*/) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SHOWWINDOW && msg->wParam && GetPropW(msg->hwnd, kOffTaskBar))
            SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hiddenOwner()));
        return false;
    }
};

bool onWindowsDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

// Windows 10's DPI functions, looked up when called: called directly, they would keep the
// program from loading on Windows 7 and 8.1.
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetDpiForSystemFunction = UINT(WINAPI*)();

template <typename Function>
Function user32Function(const char* name)
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32)
        return nullptr;
    // By way of void (*)(), the cast between function types that GCC does not warn about.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

// The desktop's DPI; before Windows 10, the screen's logical DPI.
UINT systemDpi()
{
    static const auto getDpiForSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    if (getDpiForSystem)
        return getDpiForSystem();
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

void keepOffTaskBar(QWidget& window)
{
    if (!onWindowsDesktop())
        return;
    static OwnerBeforeShowing* const filter = [] {
        auto* installed = new OwnerBeforeShowing;
        QCoreApplication::instance()->installNativeEventFilter(installed);
        return installed;
    }();
    Q_UNUSED(filter);
    SetPropW(reinterpret_cast<HWND>(window.winId()), kOffTaskBar, reinterpret_cast<HANDLE>(1));
}

std::optional<QMargins> expectedFrameExtents()
{
    if (!onWindowsDesktop())
        return std::nullopt;
    // The frame Windows draws around the program's windows (a fixed dialog frame with a
    // caption and the system menu) at the desktop's scale.
    RECT rect{0, 0, 100, 100};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    // Before Windows 10, AdjustWindowRectEx, which takes the metrics of the system DPI.
    static const auto adjustForDpi =
        user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    const BOOL adjusted = adjustForDpi ? adjustForDpi(&rect, style, FALSE, 0, systemDpi())
                                       : AdjustWindowRectEx(&rect, style, FALSE, 0);
    if (!adjusted)
        return std::nullopt;
    return QMargins(-rect.left, -rect.top, rect.right - 100, rect.bottom - 100);
}

// Windows tells the frame before a window is shown (above): never asked afterwards.
std::optional<QMargins> shownFrameExtents(const QWidget&) { return std::nullopt; }

}  // namespace platform
