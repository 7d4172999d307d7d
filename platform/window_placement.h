#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the program's windows stand on a screen: plain geometry, free of any window system.
namespace platform {

// The client area of a window stored at `client`, moved the least distance that brings the
// window with its `frame` wholly inside `available`; unchanged where it fits already. A
// window larger than the area is aligned to its top-left corner, so its title bar stays in
// reach. All three in the same units.
QRect placeInside(const QRect& client, const QMargins& frame, const QRect& available);

// The scale at which a window of `clientArea` (device-independent pixels) with `frame`
// (device pixels) fits into `available` (device pixels): the screen's own scale where the
// window fits at it, otherwise the largest step of 0.05 below it at which it fits, but not
// below 1 (Qt 6 draws widgets wrongly below 1): where nothing fits, 1 or the screen's scale.
qreal fittingScale(qreal screenScale, const QSize& clientArea, const QMargins& frame, const QSize& available);

}  // namespace platform
