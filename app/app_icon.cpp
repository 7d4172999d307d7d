#include "app/app_icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr QColor kWindowGreen{0, 128, 0};
constexpr QColor kButtonGreen{0, 192, 0};
constexpr QColor kPaleGreen{192, 255, 192};
constexpr QColor kDarkGreen{0, 64, 0};
constexpr QColor kWhite{255, 255, 255};

// Everything below is placed on a 48 × 48 design grid.
constexpr qreal kDesignSize = 48;

// A small truth table of A, B and A+B: two argument columns and the result column.
constexpr std::array<qreal, 4> kColumnLines{5, 18, 31, 44};
constexpr std::array<qreal, 5> kRowLines{5, 14.5, 24, 33.5, 43};
constexpr std::array<std::array<int, 3>, 4> kTableRows{{{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}};
// Below this many device pixels a digit would be a smudge; the grid alone reads as a table.
constexpr int kSmallestSizeWithDigits = 32;

// A round badge with a check mark over the table's corner: the answer is right.
constexpr QPointF kBadgeCentre{36.5, 36.5};
constexpr qreal kBadgeRadius = 10;

void drawDigit(QPainter& painter, int digit, const QRectF& cell)
{
    const QPointF centre = cell.center();
    if (digit == 0) {
        painter.drawEllipse(centre, 2.3, 3.1);
        return;
    }
    QPainterPath one;
    one.moveTo(centre.x() - 1.8, centre.y() - 1.4);
    one.lineTo(centre.x() + 0.5, centre.y() - 3.2);
    one.lineTo(centre.x() + 0.5, centre.y() + 3.2);
    painter.drawPath(one);
}

}  // namespace

QPixmap drawAppIcon(int size, qreal devicePixelRatio)
{
    const int devicePixels = int(std::lround(size * devicePixelRatio));
    QPixmap pixmap(devicePixels, devicePixels);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = devicePixels / kDesignSize;  // device pixels per design unit

    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWindowGreen);
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    painter.restore();

    // The table is placed in whole device pixels with one-pixel lines (wider on large
    // icons), so it stays sharp at every size; the curved parts are drawn scaled.
    const auto snap = [scale](qreal design) { return std::round(design * scale); };
    const qreal lineWidth = std::max<qreal>(1, std::round(scale));
    const QRectF table(QPointF(snap(kColumnLines.front()), snap(kRowLines.front())),
                       QPointF(snap(kColumnLines.back()), snap(kRowLines.back())));
    painter.fillRect(table, kPaleGreen);
    painter.fillRect(QRectF(QPointF(snap(kColumnLines[2]), table.top()), table.bottomRight()), kWhite);
    for (const qreal x : kColumnLines)
        painter.fillRect(QRectF(snap(x), table.top(), lineWidth, table.height() + lineWidth), kDarkGreen);
    for (const qreal y : kRowLines)
        painter.fillRect(QRectF(table.left(), snap(y), table.width() + lineWidth, lineWidth), kDarkGreen);

    painter.scale(scale, scale);
    if (devicePixels >= kSmallestSizeWithDigits) {
        painter.setPen(QPen(kDarkGreen, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        for (std::size_t row = 0; row < kTableRows.size(); ++row) {
            for (std::size_t column = 0; column < kTableRows[row].size(); ++column) {
                const QRectF cell(QPointF(kColumnLines[column], kRowLines[row]),
                                  QPointF(kColumnLines[column + 1], kRowLines[row + 1]));
                drawDigit(painter, kTableRows[row][column], cell.translated(0.5, 0.5));
            }
        }
    }

    painter.setPen(QPen(kDarkGreen, 1.5));
    painter.setBrush(kButtonGreen);
    painter.drawEllipse(kBadgeCentre, kBadgeRadius, kBadgeRadius);
    QPainterPath check;
    check.moveTo(kBadgeCentre + QPointF(-5.5, 0.5));
    check.lineTo(kBadgeCentre + QPointF(-1.5, 4.5));
    check.lineTo(kBadgeCentre + QPointF(5.5, -4));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kWhite, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(check);
    painter.end();

    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon appIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawAppIcon(size));
    return icon;
}
