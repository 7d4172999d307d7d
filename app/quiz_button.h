#pragma once

#include <QPushButton>

// A push button of the main window. The Enter key presses it too, when it has the focus:
// Qt's push buttons take Enter only inside dialogs, and on the main window there is no
// default button, so Enter presses the focused button and nothing else.
//
// A hidden button, or one taken out of use, cannot be pressed by any route: it is kept
// disabled, so neither mouse, keyboard, shortcut nor an assistive tool's "Press" action
// reaches it, and a click that still arrives (an assistive tool's animated click that
// ends after the button went away) is not passed on to the window.
class QuizButton : public QPushButton {
    Q_OBJECT
public:
    QuizButton(const QString& caption, QWidget* parent);

    void setVisible(bool visible) override;
    // For good: the button stays where it is put and takes no press any more.
    void putOutOfUse(const QPoint& where);
    bool inUse() const { return !isHidden() && !outOfUse_; }

signals:
    // The button was pressed while shown and in use: the window's handlers listen here.
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool outOfUse_ = false;
};
