#pragma once

#include "reference/reference_windows.h"

#include <QPixmap>
#include <QWidget>

namespace reference {

// One reference window: a fixed-size window without owner, task-bar button or controls that shows
// its picture unscaled at the top-left of the client area. It deletes itself when closed.
class ReferenceWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceWindow(ReferenceKind kind);

    ReferenceKind kind() const { return kind_; }

signals:
    // Emitted as the window closes, before its deferred deletion.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ReferenceKind kind_;
    QPixmap picture_;  // drawn once per device pixel ratio
};

}  // namespace reference
