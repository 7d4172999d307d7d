/*
 * Ties the button's enabled state to inUse and passes clicks on as activated only while inUse
 * holds, so the window never hears a press from a hidden or retired button.
 */
#include "quiz_button.h"

#include <QKeyEvent>

QuizButton::QuizButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (inUse())
            emit activated();
    });
}

void QuizButton::setVisible(bool visible)
{
    QPushButton::setVisible(visible);
    // Showing enables the button again only if it was never put out of use; hiding always disables
    // it.
    setEnabled(inUse());
}

void QuizButton::putOutOfUse(const QPoint& where)
{
    outOfUse_ = true;
    move(where);
    setEnabled(false);
}

void QuizButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (enter && plain) {
        event->accept();
        // A held Enter presses once: the repeats are accepted and dropped so the key does not
        // press again and again.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
