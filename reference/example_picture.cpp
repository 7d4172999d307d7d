// Form3: the main window's answer grid, in its colours and column widths, filled in
// for the example A * (- B).
#include "reference/picture_drawing.h"
#include "reference/reference_pictures.h"

#include <QPainter>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace reference {
namespace {

const QColor kWindowGreen(0, 128, 0);
const QColor kPaleGreen(192, 255, 192);
const QColor kDarkGreen(0, 64, 0);
const QColor kDraftText(64, 64, 64);
const QColor kLabelFace(212, 212, 212);
const QColor kCellBorder(64, 64, 64);

// Matches the 574 × 252 size the reference table gives this picture; the grid is centred across
// this width.
constexpr int kPictureWidth = 574;
constexpr int kPictureHeight = 252;

enum class ColumnRole { Argument, Draft, Result };

// The grid of the main window, in twips as laid out there.
struct GridColumn {
    // Left edge in the main window's twips, measured from that window's left, not from the grid.
    int leftTwips;
    int widthTwips;
    ColumnRole role;
    // Empty for the C column and the three unused draft columns, which show blank header cells.
    QStringView header;
};

// Each column's left plus width runs 15 twips, one pixel, past the next column's left, so
// neighbouring cells share a border line, as rows do.
constexpr std::array<GridColumn, 9> kColumns{{
    {360, 495, ColumnRole::Argument, u"A"},
    {840, 495, ColumnRole::Argument, u"B"},
    {1320, 495, ColumnRole::Argument, u""},
    {1800, 855, ColumnRole::Draft, u"- B"},
    {2640, 975, ColumnRole::Draft, u"A * (- B)"},
    {3600, 1095, ColumnRole::Draft, u""},
    {4680, 1335, ColumnRole::Draft, u""},
    {6000, 1575, ColumnRole::Draft, u""},
    {7560, 1335, ColumnRole::Result, u"Результат"},
}};
constexpr int kGridLeftTwips = 360;
// The right edge of the result column, 8895 twips.
constexpr int kGridRightTwips = 7560 + 1335;
constexpr int kRowCount = 8;
constexpr int kRowStepTwips = 360;
constexpr int kCellHeightTwips = 375;  // one pixel more than the step: neighbours share a border
constexpr int kTwipsPerPixel = 15;

// The heading over the draft columns stands where the main window has its own.
constexpr int kDraftHeadingLeftTwips = 2160;
constexpr int kDraftHeadingWidthTwips = 5175;

// Heading and grid tops are picture pixels, not twips, and are never scaled.
constexpr int kHeadingTop = 3;
constexpr int kHeadingHeight = 25;
constexpr int kGridTop = 33;

// Rows 1..4, columns A, B, C, the five draft columns and the result; empty cells stay blank.
constexpr std::array<std::array<QStringView, 9>, 4> kFilledRows{{
    {u"0", u"0", u"", u"1", u"0", u"", u"", u"", u"0"},
    {u"0", u"1", u"", u"0", u"0", u"", u"", u"", u"0"},
    {u"1", u"0", u"", u"1", u"1", u"", u"", u"", u"1"},
    {u"1", u"1", u"", u"0", u"0", u"", u"", u"", u"0"},
}};

// Maps the main window's twips to picture pixels, shrunk evenly if the grid would not fit.
struct GridScale {
    double pixelsPerTwip;
    int left;

    // Worked numbers: the grid spans 8535 twips, which at 15 twips per pixel is 569 pixels and
    // fits in 574. The minimum therefore keeps 1/15, and left becomes (574 − 569) / 2 = 2. A wider
    // grid would take the smaller ratio 574 / span instead, and left would come out 0.
    GridScale()
    {
        const int spanTwips = kGridRightTwips - kGridLeftTwips;
        pixelsPerTwip = std::min(1.0 / kTwipsPerPixel, double(kPictureWidth) / spanTwips);
        left = (kPictureWidth - x(kGridRightTwips)) / 2;
    }
    // Offsets are taken from the grid's left edge, so column A maps to pixel 0 before the centring
    // offset is added.
    int x(int twips) const { return int(std::lround((twips - kGridLeftTwips) * pixelsPerTwip)); }
    int length(int twips) const { return int(std::lround(twips * pixelsPerTwip)); }
    QRect span(int leftTwips, int widthTwips, int top, int height) const
    {
        // Only horizontal values are scaled; top and height come in as pixels.
        return QRect(left + x(leftTwips), top, length(widthTwips), height);
    }
};

void drawHeading(QPainter& painter, const QRect& box, const QString& text)
{
    painter.fillRect(box, kLabelFace);
    drawCentredText(painter, box, text, arialFont(16), Qt::black);
}

void drawHeaderCell(QPainter& painter, const QRect& box, const GridColumn& column)
{
    const QString text = column.header.toString();
    // Argument headers get the largest font; draft and result headers share a smaller one but
    // differ in fill and text colour.
    switch (column.role) {
    case ColumnRole::Argument:
        painter.fillRect(box, kPaleGreen);
        drawCentredText(painter, box, text, arialFont(21, true), kDarkGreen);
        break;
    case ColumnRole::Draft:
        painter.fillRect(box, kWindowGreen);
        drawCentredText(painter, box, text, arialFont(16, true), Qt::white);
        break;
    case ColumnRole::Result:
        painter.fillRect(box, kPaleGreen);
        drawCentredText(painter, box, text, arialFont(16, true), kDarkGreen);
        break;
    }
    drawFrame(painter, box, kCellBorder);
}

void drawValueCell(QPainter& painter, const QRect& box, ColumnRole role, QStringView value)
{
    painter.fillRect(box, Qt::white);
    // Draft cells use a plain grey font, argument and result cells a bold dark green one.
    if (role == ColumnRole::Draft)
        drawCentredText(painter, box, value.toString(), arialFont(16), kDraftText);
    else
        drawCentredText(painter, box, value.toString(), arialFont(19, true), kDarkGreen);
    drawFrame(painter, box, kCellBorder);
}

}  // namespace

void paintExamplePicture(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, kPictureWidth, kPictureHeight), kWindowGreen);
    const GridScale scale;

    const GridColumn& firstArgument = kColumns.front();
    const GridColumn& lastArgument = kColumns[2];
    // Spans from A's left to C's right: 1320 + 495 − 360 = 1455 twips, 97 pixels.
    const int argumentsWidthTwips = lastArgument.leftTwips + lastArgument.widthTwips - firstArgument.leftTwips;
    drawHeading(painter, scale.span(firstArgument.leftTwips, argumentsWidthTwips, kHeadingTop, kHeadingHeight),
                QStringLiteral("Аргументы"));
    drawHeading(painter,
                scale.span(kDraftHeadingLeftTwips, kDraftHeadingWidthTwips, kHeadingTop, kHeadingHeight),
                QStringLiteral("Черновик для действий (не проверяется)"));

    // At the unshrunk scale rows step 24 pixels and cells are 25 high, so each cell's bottom line
    // is the next row's top line.
    const int rowStep = scale.length(kRowStepTwips);
    const int cellHeight = scale.length(kCellHeightTwips);
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const GridColumn& column = kColumns[c];
        drawHeaderCell(painter, scale.span(column.leftTwips, column.widthTwips, kGridTop, cellHeight), column);
        for (int row = 1; row <= kRowCount; ++row) {
            // Rows 5 to 8 have no entry in the filled rows and are drawn as blank white cells.
            const QStringView value = row <= int(kFilledRows.size()) ? kFilledRows[row - 1][c] : QStringView();
            // The header sits at the grid top, so row 1 starts one step lower, at 33 + 24 = 57.
            const QRect box = scale.span(column.leftTwips, column.widthTwips, kGridTop + rowStep * row, cellHeight);
            drawValueCell(painter, box, column.role, value);
        }
    }
}

}  // namespace reference
