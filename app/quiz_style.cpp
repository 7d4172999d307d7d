/*
 * Wraps Fusion and caches the text-box panel it draws: each distinct look is painted once onto a
 * transparent pixmap at the origin, then copied to the frame's place, while every other primitive
 * goes straight to Fusion.
 */
#include "quiz_style.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

QuizStyle::QuizStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void QuizStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Other elements, options that are not frame options, and empty rectangles, which would give a
    // null pixmap, fall through to Fusion.
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    // Everything the frame's pixels depend on: its size, the states it shows, the colours
    // it is drawn in and the pixel ratio of the device.
    // The device painted on, which is not the widget where its painting is redirected.
    const QPaintDevice* device = painter->paintEngine() ? painter->paintEngine()->paintDevice() : painter->device();
    const qreal ratio = device->devicePixelRatioF();
    const QPalette& colours = option->palette;
    const QString key = QStringLiteral("quiz-text-box-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(int(option->state & (State_Enabled | State_HasFocus | State_ReadOnly)))
                            .arg(frame->lineWidth)
                            .arg(colours.color(QPalette::Base).rgba(), 0, 16)
                            .arg(colours.color(QPalette::Window).rgba(), 0, 16)
                            .arg(colours.color(QPalette::Highlight).rgba(), 0, 16)
                            .arg(option->direction)
                            .arg(ratio);
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        // The pixmap holds device pixels: a 100x30 frame at ratio 1.5 gives 150x45, which
        // setDevicePixelRatio makes paint back at 100x30.
        drawn = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        // Drawn at the origin so that one cached copy serves the frame wherever it sits; the key
        // leaves out the position.
        atOrigin.rect.moveTo(0, 0);
        QPainter onPixmap(&drawn);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPixmap, widget);
        // The painter ends before the pixmap is cached, so the stored copy holds the finished
        // drawing.
        onPixmap.end();
        QPixmapCache::insert(key, drawn);
    }
    painter->drawPixmap(option->rect.topLeft(), drawn);
}
