#pragma once

#include "reference/reference_windows.h"

#include <QPixmap>
#include <QSize>

class QPainter;

namespace reference {

// Each painter draws its whole picture in device-independent pixels from 0, 0,
// background included, at the size pictureSize() gives for it.
void paintOperationsPicture(QPainter& painter);  // Form2, 569 × 339
void paintExamplePicture(QPainter& painter);  // Form3, 574 × 252
void paintPriorityPicture(QPainter& painter);  // Form4, 500 × 78

QSize pictureSize(ReferenceKind kind);

// The picture as a pixmap of pictureSize × devicePixelRatio device pixels that carries
// that ratio, so it is drawn sharp and at its logical size on any screen.
QPixmap renderReferencePicture(ReferenceKind kind, qreal devicePixelRatio);

}  // namespace reference
