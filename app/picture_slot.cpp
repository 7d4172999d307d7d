/*
 * Draws the expression into a pixmap of the widget's size and copies it onto the widget at every
 * paint.
 */
#include "picture_slot.h"

#include "expression_picture.h"

#include <QPainter>

PictureSlot::PictureSlot(std::string_view expression, QWidget* parent) : QWidget(parent), expression_(expression)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap& PictureSlot::picture()
{
    const qreal ratio = devicePixelRatioF();
    // A null pixmap means not drawn yet; a changed ratio means the cached pixels no longer match
    // the screen.
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
        picture_ = drawExpressionPicture(expression_, size(), ratio);
    return picture_;
}

void PictureSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture());
}
