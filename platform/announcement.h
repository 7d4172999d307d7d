#pragma once

class QString;
class QWidget;

namespace platform {

// Has a listening screen reader say `text` once, politely, without moving the keyboard
// focus: what a sighted pupil sees change somewhere else in `window`. Does nothing while
// no assistive technology listens.
void announce(QWidget& window, const QString& text);

// Makes sure a screen reader reads `text` when the message box `box` opens.
void describeMessageBox(QWidget& box, const QString& text);

}  // namespace platform
