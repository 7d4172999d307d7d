#include "reference/reference_windows.h"

#include "reference/reference_window.h"

#include <QWidget>
#include <QWindow>

#include <cstddef>

namespace reference {
namespace {

std::size_t slotOf(ReferenceKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

ReferenceWindows::ReferenceWindows(QObject* parent) : QObject(parent) {}

// The windows have no owner and may stay open after the main window has gone;
// each deletes itself when closed.
ReferenceWindows::~ReferenceWindows() = default;

void ReferenceWindows::show(ReferenceKind kind)
{
    QPointer<QWidget>& slot = windows_[slotOf(kind)];
    if (!slot) {
        auto* window = new ReferenceWindow(kind);
        // Forget the window as soon as it closes, so that a press before its deferred
        // deletion opens a new one instead of showing the dying one.
        connect(window, &ReferenceWindow::closed, this, [this, kind] { windows_[slotOf(kind)] = nullptr; });
        slot = window;
    }
    // A window the pupil minimised has no task-bar button to bring it back: the press does.
    // Shown at its own size, also where a platform would show a new window full screen.
    slot->showNormal();
    slot->raise();
    // Ask the native window directly: QWidget::activateWindow() can drop the request
    // for a tool window that was shown before.
    if (QWindow* handle = slot->windowHandle())
        handle->requestActivate();
    else
        slot->activateWindow();
}

void ReferenceWindows::closeAll()
{
    for (const QPointer<QWidget>& window : windows_) {
        if (window)
            window->close();
    }
}

QWidget* ReferenceWindows::window(ReferenceKind kind) const
{
    return windows_[slotOf(kind)];
}

}  // namespace reference
