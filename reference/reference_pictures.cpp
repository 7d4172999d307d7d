/*
 * Looks up a reference picture's size and paints it, white first, into a pixmap scaled by the
 * device pixel ratio.
 */
#include "reference/reference_pictures.h"

#include "reference/reference_table.h"

#include <QPainter>

namespace reference {

QSize pictureSize(ReferenceKind kind)
{
    return referenceWindowData(kind).pictureSize;
}

QPixmap renderReferencePicture(ReferenceKind kind, qreal devicePixelRatio)
{
    const ReferenceWindowData& data = referenceWindowData(kind);
    // Example: 569 × 339 at ratio 1.5 gives 854 × 509 device pixels.
    QPixmap pixmap((QSizeF(data.pictureSize) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    data.paintPicture(painter);
    return pixmap;
}

}  // namespace reference
