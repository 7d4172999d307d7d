#pragma once

#include <QPushButton>

// A push button that the Enter key presses too, when it has the focus. Qt's push
// buttons take Enter only inside dialogs; on the main window there is no default
// button, so Enter presses the focused button and nothing else.
class QuizButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
