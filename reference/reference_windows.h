#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class QWidget;

namespace reference {

enum class ReferenceKind { Operations, Example, Priority };  // Form2, Form3, Form4

// Opens the three reference windows, one instance of each, modeless and without owner.
// A press while a window is open activates it where it stands; a closed window is
// destroyed and the next press creates it anew at its stored place.
class ReferenceWindows : public QObject {
    Q_OBJECT
public:
    explicit ReferenceWindows(QObject* parent = nullptr);
    ~ReferenceWindows() override;

    void show(ReferenceKind kind);
    void closeAll();
    QWidget* window(ReferenceKind kind) const;  // nullptr while closed

private:
    std::array<QPointer<QWidget>, 3> windows_;
};

}  // namespace reference
