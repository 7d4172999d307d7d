#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Small drawing helpers shared by the reference pictures.
namespace reference {

// Arial (Liberation Sans where Arial is missing) at a size in device-independent pixels.
QFont arialFont(int pixelSize, bool bold = false, bool italic = false);

// The font made smaller, if needed, until the text fits the given width.
QFont fittedFont(QFont font, const QString& text, qreal width);

// A one-pixel frame just inside the rectangle, filled rather than stroked so that it
// stays crisp at every whole-number pixel ratio even with anti-aliasing on.
void drawFrame(QPainter& painter, const QRect& rect, const QColor& colour);

// The text centred in the box, shrunk to fit its width.
void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                     const QColor& colour);

}  // namespace reference
