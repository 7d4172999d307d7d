#include "text_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

QList<QPointF> TextLabel::layOut(QTextLayout& layout, QList<Line>* lines) const
{
    // An empty label draws no letters: laying it out would still load its font, one more
    // font engine before the first frame for the labels that are filled in later.
    if (text().isEmpty())
        return {};
    const QRectF area = contentsRect();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    // Lines are set only down to one below the bottom edge: those further down could not
    // be brought into view, and a label that echoes a very long cell would otherwise set
    // and measure thousands of them at every paint.
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition({0, y});
        y += line.height();
        if (y > area.height() + line.height())
            break;
    }
    layout.endLayout();

    const int count = layout.lineCount();
    QList<QPointF> corners;
    if (count == 0)
        return corners;

    // Lines whose full height fits need nothing moved: the common case, and the cheap one.
    const QTextLine last = layout.lineAt(count - 1);
    const bool fits = last.y() + last.height() <= area.height();
    if (fits && !lines) {
        for (int i = 0; i < count; ++i)
            corners << area.topLeft() + layout.lineAt(i).position();
        return corners;
    }

    // The ink of each line, relative to the line's top, at the natural spacing.
    const QFontMetricsF metrics(font(), this);
    QList<QRectF> ink;
    qreal tallest = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        QRectF letters = metrics.tightBoundingRect(text().mid(line.textStart(), line.textLength()));
        letters.translate(0, line.ascent());
        ink << letters;
        tallest = std::max(tallest, letters.height());
    }
    const qreal top = layout.lineAt(0).y() + ink.front().top();
    const qreal bottom = layout.lineAt(count - 1).y() + ink.back().bottom();

    // Up into the free space above the first line, then closer lines, as far as needed.
    qreal overrun = fits ? 0 : bottom - area.height();
    const qreal shift = std::clamp(overrun, qreal(0), std::max(top, qreal(0)));
    overrun -= shift;
    qreal closer = 0;
    if (overrun > 0 && count > 1) {
        const qreal pitch = layout.lineAt(0).height();
        closer = std::min(overrun / (count - 1), std::max(pitch - tallest - 1, qreal(0)));
    }

    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        const QPointF corner(area.left(), area.top() + line.y() - shift - i * closer);
        corners << corner;
        if (lines) {
            // Horizontally the letters start where the alignment puts the line's text.
            QRectF letters = ink[i].translated(corner);
            letters.translate(line.naturalTextRect().left(), 0);
            lines->append({text().mid(line.textStart(), line.textLength()), letters});
        }
    }
    return corners;
}

QList<TextLabel::Line> TextLabel::lines() const
{
    QTextLayout layout;
    QList<Line> result;
    layOut(layout, &result);
    return result;
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    QTextLayout layout;
    const QList<QPointF> corners = layOut(layout, nullptr);
    painter.setPen(palette().color(foregroundRole()));
    for (int i = 0; i < corners.size(); ++i) {
        const QTextLine line = layout.lineAt(i);
        line.draw(&painter, corners[i] - line.position());
    }
}
