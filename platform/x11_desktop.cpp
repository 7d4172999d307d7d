#include "platform/desktop_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace platform {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* x11Connection()
{
    // Asked through the platform integration, the same way in Qt 5 and Qt 6.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<xcb_connection_t*>(native->nativeResourceForIntegration("connection")) : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPointer<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
    return {xcb_get_property_reply(connection, cookie, nullptr), &std::free};
}

bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted)
{
    const auto supported = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The frame the window manager has put around `window`, as it says in _NET_FRAME_EXTENTS.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const auto reply = property(connection, window, atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

}  // namespace

void keepOffTaskBar(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Set on the window before it is mapped, where the window manager reads its initial state;
    // Qt keeps states it finds there when it adds its own on showing the window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, 2> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM,
                        32, states.size(), states.data());
    xcb_flush(connection);
}

std::optional<QMargins> expectedFrameExtents()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!screen || !windowManagerSupports(connection, screen->root, request))
        return std::nullopt;

    // A window that is never mapped, decorated like the program's own: title bar and close
    // button, no minimise or maximise button, fixed size (Motif hints and WM_NORMAL_HINTS).
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    const std::array<std::uint32_t, 5> motifHints{0x3, 0x24, 0x1e, 0, 0};  // functions: move, close
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, probe, motif, motif, 32, motifHints.size(),
                        motifHints.data());
    std::array<std::uint32_t, 18> sizeHints{};
    sizeHints[0] = 16 | 32;  // minimum and maximum size given
    sizeHints[5] = sizeHints[7] = 100;
    sizeHints[6] = sizeHints[8] = 100;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, sizeHints.size(), sizeHints.data());

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The window manager answers by setting _NET_FRAME_EXTENTS on the window, usually within a
    // millisecond; one that has not answered in 0.1 s is not waited for.
    std::optional<QMargins> frame;
    for (int attempt = 0; attempt < 400 && !frame; ++attempt) {
        frame = frameExtents(connection, probe);
        if (!frame)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    // No frame at all for a window that asks for a title bar is no answer: mutter 48, whose
    // frames are drawn by a process of its own, answers so before the window is shown.
    if (frame && frame->isNull())
        return std::nullopt;
    return frame;
}

std::optional<QMargins> shownFrameExtents(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.isVisible())
        return std::nullopt;
    return frameExtents(connection, static_cast<xcb_window_t>(window.winId()));
}

}  // namespace platform
