/*
 * Builds fonts for the reference pictures and draws their shared frames and centred text.
 * drawCentredText passes its box width, less padding, through fittedFont, which shrinks the font
 * one pixel at a time.
 */
#include "reference/picture_drawing.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace reference {

QFont arialFont(int pixelSize, bool bold, bool italic)
{
    QFont font(platform::arialFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont fittedFont(QFont font, const QString& text, qreal width)
{
    constexpr int smallestPixelSize = 8;
    // Stops at 8 pixels even if the text is still wider, so very long text can overflow the box.
    while (font.pixelSize() > smallestPixelSize && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void drawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    // QRect's bottom and right are the last pixel row and column inside the rectangle, so all four
    // lines fall within it.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                     const QColor& colour)
{
    constexpr int sidePadding = 2;
    painter.setFont(fittedFont(font, text, box.width() - 2 * sidePadding));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace reference
