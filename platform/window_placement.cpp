#include "platform/window_placement.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The least shift along one axis that brings [begin, end) inside [first, last); where the
// window is longer than the range, its start (the title bar, the left edge) is kept in it.
int shiftInside(int begin, int end, int first, int last)
{
    int shift = 0;
    if (end > last)
        shift = last - end;
    if (begin + shift < first)
        shift = first - begin;
    return shift;
}

constexpr qreal kScaleStep = 0.05;
// Qt 6 draws widgets wrongly below a scale of 1 (their contents cut off and out of place),
// so a window that does not fit at 1 keeps 1 and is placed with its title bar in reach.
constexpr qreal kSmallestScale = 1.0;

}  // namespace

QRect placeInside(const QRect& client, const QMargins& frame, const QRect& available)
{
    const QRect framed = client.marginsAdded(frame);
    const int dx = shiftInside(framed.left(), framed.left() + framed.width(), available.left(),
                               available.left() + available.width());
    const int dy = shiftInside(framed.top(), framed.top() + framed.height(), available.top(),
                               available.top() + available.height());
    return client.translated(dx, dy);
}

qreal fittingScale(qreal screenScale, const QSize& clientArea, const QMargins& frame, const QSize& available)
{
    const auto fits = [&](qreal scale) {
        const qreal width = std::ceil(clientArea.width() * scale) + frame.left() + frame.right();
        const qreal height = std::ceil(clientArea.height() * scale) + frame.top() + frame.bottom();
        return width <= available.width() && height <= available.height();
    };
    if (fits(screenScale))
        return screenScale;
    // The steps strictly below the screen's scale, largest first.
    for (int step = static_cast<int>(std::ceil(screenScale / kScaleStep - 1e-6)) - 1;
         step * kScaleStep >= kSmallestScale - 1e-9; --step) {
        if (fits(step * kScaleStep))
            return step * kScaleStep;
    }
    return std::min(screenScale, kSmallestScale);  // a screen scale below 1 is kept as it is
}

}  // namespace platform
