#pragma once

#include <QSize>

class QWidget;

// Keeps the program's windows wholly on the screen's available area (panels excluded).
namespace platform {

// Chooses the scale of the program before its first window exists: the screen's own scale
// where a window of `largestClientArea` (device-independent pixels) with its frame fits the
// available area, otherwise the largest step below it at which it fits, but not below 1.
void fitScaleToScreen(const QSize& largestClientArea);

// Moves a window not yet shown, whose client area stands at its stored place, the least
// distance that brings it with its frame onto the primary screen's available area.
void placeOnScreen(QWidget& window);

}  // namespace platform
