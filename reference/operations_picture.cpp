// Form2: the three elementary operations, each with its name, signs, truth table and
// Euler–Venn diagram, in a ruled table on white.
#include "reference/picture_drawing.h"
#include "reference/reference_pictures.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace reference {
namespace {

const QColor kDarkBlue(0, 0, 128);
const QColor kRule(0, 0, 0);
const QColor kTan(190, 140, 80);
const QColor kShade(205, 205, 205);
const QColor kOrange(255, 165, 0);

// The picture is 569 × 339, the size the reference table gives it; the height appears only as a
// literal in the background fill.
constexpr int kPictureWidth = 569;
constexpr QRect kTitleBox(0, 1, kPictureWidth, 26);
// The frame's 561-pixel width is exactly three columns of 187, so the third column ends on the
// frame's right edge.
constexpr QRect kTableFrame(4, 28, 561, 308);
constexpr int kColumnWidth = 187;
constexpr int kUpperRowBottom = 86;  // the line between the names and the tables
// With the upper row starting 3 below the frame top, at 31, its three 18-pixel lines fill 31 to
// 85, just above the rule at 86.
constexpr int kLineHeight = 18;  // lines of text in the upper row
constexpr int kTruthTableTop = 94;
constexpr int kTruthRowHeight = 20;
constexpr int kTruthCellWidth = 40;
constexpr int kCaptionTop = 200;
// The negation rectangle around this centre reaches from 239 to 329, inside the frame's bottom
// line at 335.
constexpr int kDiagramCentreY = 284;

// How a piece of text is set apart: the negation bar over a letter, or the
// conjunction sign drawn as the letter V upside down.
enum class Mark { None, Overbar, UpsideDown };

// One stretch of text drawn as a unit, with at most one mark applied to all of it.
struct Piece {
    QString text;
    Mark mark = Mark::None;
};

// A piece with the font and colour it is drawn in; a line is a list of runs.
struct Run {
    Piece piece;
    QFont font;
    QColor colour;
};

enum class Diagram { Negation, Disjunction, Conjunction };

struct Operation {
    QString name;
    QString description;
    QList<Piece> signs;
    QList<Piece> tableHeader;
    // Each row needs one value per header piece, since drawTruthTable looks rows up by header
    // column.
    QList<QList<int>> tableRows;
    QList<Piece> notations;  // the line under the truth table; empty for none
    Diagram diagram;
};

// List order is column order in the picture, left to right.
QList<Operation> operations()
{
    const Piece a{QStringLiteral("A")};
    const Piece b{QStringLiteral("B")};
    const Piece notA{QStringLiteral("A"), Mark::Overbar};
    return {
        {QStringLiteral("НЕ (инверсия)"), QStringLiteral("Логическое отрицание"),
         {{QStringLiteral("not")}, {QStringLiteral("¬")}},
         {a, notA},
         {{0, 1}, {1, 0}},
         {{QStringLiteral("not A, ¬ A, ")}, notA, {QStringLiteral(", не A")}},
         Diagram::Negation},
        {QStringLiteral("ИЛИ (дизъюнкция)"), QStringLiteral("Логическое сложение"),
         {{QStringLiteral("or")}, {QStringLiteral("V")}, {QStringLiteral("+")}},
         {a, b, {QStringLiteral("A + B")}},
         {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}},
         {},
         Diagram::Disjunction},
        {QStringLiteral("И (конъюнкция)"), QStringLiteral("Логическое умножение"),
         {{QStringLiteral("and")}, {QStringLiteral("V"), Mark::UpsideDown}, {QStringLiteral("&")},
          {QStringLiteral("*")}},
         {a, b, {QStringLiteral("A * B")}},
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}},
         {},
         Diagram::Conjunction},
    };
}

QList<Run> runsOf(const QList<Piece>& pieces, const QFont& font, const QColor& colour)
{
    QList<Run> runs;
    for (const Piece& piece : pieces)
        runs.append({piece, font, colour});
    return runs;
}

// One line of differently styled runs, centred in the box.
void drawRuns(QPainter& painter, const QRectF& box, const QList<Run>& runs)
{
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    // Width is the sum of advances, while ascent and descent are the largest among runs, so runs
    // of different sizes share one baseline.
    for (const Run& run : runs) {
        const QFontMetricsF metrics(run.font);
        width += metrics.horizontalAdvance(run.piece.text);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
    }
    qreal x = box.center().x() - width / 2;
    // Puts the middle of the combined ascent and descent on the box's middle: for ascent 12 and
    // descent 3 the baseline lies 4.5 below centre.
    const qreal baseline = box.center().y() + (ascent - descent) / 2;
    for (const Run& run : runs) {
        const QFontMetricsF metrics(run.font);
        const QPointF origin(x, baseline);
        // The ink box is measured from the baseline origin and moved into place; the overbar and
        // the rotation both work from it.
        const QRectF glyphs = metrics.tightBoundingRect(run.piece.text).translated(origin);
        painter.setFont(run.font);
        painter.setPen(run.colour);
        switch (run.piece.mark) {
        case Mark::None:
            painter.drawText(origin, run.piece.text);
            break;
        case Mark::Overbar: {
            painter.drawText(origin, run.piece.text);
            // The bar is at least one pixel thick and sits 1.5 pixels above the top of the ink.
            const qreal thickness = std::max(1.0, metrics.lineWidth());
            const qreal gap = 1.5;
            painter.fillRect(QRectF(glyphs.left(), glyphs.top() - gap - thickness, glyphs.width(), thickness),
                             run.colour);
            break;
        }
        case Mark::UpsideDown:
            // Turning half a turn about the ink's centre keeps the glyph where it would have
            // stood; save and restore keep the rotation off later runs.
            painter.save();
            painter.translate(glyphs.center());
            painter.rotate(180);
            painter.translate(-glyphs.center());
            painter.drawText(origin, run.piece.text);
            painter.restore();
            break;
        }
        // Advancing by the same width that was summed keeps the line centred as measured.
        x += metrics.horizontalAdvance(run.piece.text);
    }
}

// Signs listed with commas between them, after the black word "Обозначения:".
QList<Run> signsLine(const QList<Piece>& signs)
{
    const QFont plain = arialFont(13);
    const QFont bold = arialFont(13, true);
    // Only the leading word is plain black; signs and the commas between them are bold dark blue.
    QList<Run> runs{{{QStringLiteral("Обозначения: ")}, plain, Qt::black}};
    for (qsizetype i = 0; i < signs.size(); ++i) {
        if (i > 0)
            runs.append({{QStringLiteral(", ")}, bold, kDarkBlue});
        runs.append({signs[i], bold, kDarkBlue});
    }
    return runs;
}

// A ruled truth table centred on the column's middle; returns its bottom edge.
int drawTruthTable(QPainter& painter, int centreX, const Operation& operation)
{
    const QFont headerFont = arialFont(14, true);
    const QFont valueFont = arialFont(13);
    QList<int> widths;
    for (const Piece& piece : operation.tableHeader) {
        const qreal textWidth = QFontMetricsF(headerFont).horizontalAdvance(piece.text);
        // A cell is 16 pixels wider than its header text, never under 40: text 30 wide gives 46.
        widths.append(std::max(kTruthCellWidth, static_cast<int>(textWidth) + 16));
    }
    int tableWidth = 0;
    for (int width : widths)
        tableWidth += width;

    int left = centreX - tableWidth / 2;
    for (qsizetype column = 0; column < widths.size(); ++column) {
        const int width = widths[column];
        // Each cell is one pixel wider and taller than its step, so neighbouring frames overlap
        // and share a single line.
        const QRect headerCell(left, kTruthTableTop, width + 1, kTruthRowHeight + 1);
        drawRuns(painter, headerCell, runsOf({operation.tableHeader[column]}, headerFont, kDarkBlue));
        drawFrame(painter, headerCell, kRule);
        for (qsizetype row = 0; row < operation.tableRows.size(); ++row) {
            // The header is row 0, so value row r starts (r + 1) rows below the table top.
            const QRect cell(left, kTruthTableTop + kTruthRowHeight * int(row + 1), width + 1,
                             kTruthRowHeight + 1);
            drawCentredText(painter, cell, QString::number(operation.tableRows[row][column]), valueFont,
                            Qt::black);
            drawFrame(painter, cell, kRule);
        }
        left += width;
    }
    // For four rows this is 94 + 20 × 5 = 194; for negation's two rows it is 154.
    return kTruthTableTop + kTruthRowHeight * int(operation.tableRows.size() + 1);
}

void drawNegationDiagram(QPainter& painter, QPointF centre, const QFont& letterFont)
{
    const QRectF universe(centre.x() - 75, centre.y() - 45, 150, 90);
    // The circle sits left of the rectangle's middle, leaving its lower right corner free for the
    // ¬A label.
    const QPointF circleCentre(universe.left() + 55, centre.y() - 4);
    constexpr qreal radius = 33;
    painter.setPen(QPen(kTan, 1.5));
    painter.setBrush(kShade);
    painter.drawRect(universe);
    // A white circle over the grey rectangle leaves shaded only what lies outside A.
    painter.setBrush(Qt::white);
    painter.drawEllipse(circleCentre, radius, radius);
    painter.setFont(letterFont);
    painter.drawText(QRectF(circleCentre.x() - 15, circleCentre.y() - 12, 30, 24), Qt::AlignCenter,
                     QStringLiteral("A"));
    painter.drawText(universe.adjusted(0, 0, -8, -4), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("¬A"));
}

// Two overlapping circles: both shaded for disjunction, only their common part for conjunction.
void drawTwoCircleDiagram(QPainter& painter, QPointF centre, const QFont& letterFont, Diagram diagram)
{
    constexpr qreal radius = 38;
    // Centres 50 apart with radius 38 make the circles overlap from 13 left to 13 right of the
    // centre.
    constexpr qreal halfDistance = 25;
    const QPointF centreA(centre.x() - halfDistance, centre.y());
    const QPointF centreB(centre.x() + halfDistance, centre.y());
    QPainterPath circleA;
    circleA.addEllipse(centreA, radius, radius);
    QPainterPath circleB;
    circleB.addEllipse(centreB, radius, radius);

    // Fills go in without a pen and the outlines after, so both circles show their whole edge,
    // including the part inside the other.
    painter.setPen(Qt::NoPen);
    if (diagram == Diagram::Disjunction) {
        painter.setBrush(kShade);
        painter.drawPath(circleA.united(circleB));
    } else {
        // For conjunction the union is whitened first, then only the common part is filled orange.
        painter.setBrush(Qt::white);
        painter.drawPath(circleA.united(circleB));
        painter.setBrush(kOrange);
        painter.drawPath(circleA.intersected(circleB));
    }
    painter.setPen(QPen(kTan, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(circleA);
    painter.drawPath(circleB);

    painter.setFont(letterFont);
    const QSizeF letterBox(24, 24);
    // Letters stand 41 from the centre, 16 beyond each circle's own centre on its outer side,
    // clear of the overlap that ends 13 from the centre.
    const qreal letterOffset = halfDistance + 16;
    painter.drawText(QRectF(QPointF(centre.x() - letterOffset - 12, centre.y() - 12), letterBox), Qt::AlignCenter,
                     QStringLiteral("A"));
    painter.drawText(QRectF(QPointF(centre.x() + letterOffset - 12, centre.y() - 12), letterBox), Qt::AlignCenter,
                     QStringLiteral("B"));
}

void drawDiagram(QPainter& painter, QPointF centre, Diagram diagram)
{
    const QFont letterFont = arialFont(15, true);
    if (diagram == Diagram::Negation)
        drawNegationDiagram(painter, centre, letterFont);
    else
        drawTwoCircleDiagram(painter, centre, letterFont, diagram);
}

void drawOperationColumn(QPainter& painter, int left, const Operation& operation)
{
    const int centreX = left + kColumnWidth / 2;
    // Every text line in the column spans the full 187-pixel width and is 18 high.
    auto lineBox = [left](int top) { return QRect(left, top, kColumnWidth, kLineHeight); };

    const int upperTop = kTableFrame.top() + 3;
    drawCentredText(painter, lineBox(upperTop), operation.name, arialFont(14, true), kDarkBlue);
    drawCentredText(painter, lineBox(upperTop + kLineHeight), operation.description, arialFont(13), Qt::black);
    drawRuns(painter, lineBox(upperTop + 2 * kLineHeight), signsLine(operation.signs));

    const int tableBottom = drawTruthTable(painter, centreX, operation);
    // Only negation has notations; for the others nothing is drawn under the table.
    if (!operation.notations.isEmpty())
        drawRuns(painter, lineBox(tableBottom + 6), runsOf(operation.notations, arialFont(13, true), kDarkBlue));

    // Captions sit at fixed heights, not after the table, so all three columns line them up.
    drawCentredText(painter, lineBox(kCaptionTop), QStringLiteral("Диаграмма"), arialFont(13), Qt::black);
    drawCentredText(painter, lineBox(kCaptionTop + 16), QStringLiteral("Эйлера-Венна"), arialFont(13), Qt::black);

    drawDiagram(painter, QPointF(centreX, kDiagramCentreY), operation.diagram);
}

}  // namespace

void paintOperationsPicture(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, kPictureWidth, 339), Qt::white);
    drawCentredText(painter, kTitleBox, QStringLiteral("Логические операции"), arialFont(18, true), kDarkBlue);

    const QList<Operation> all = operations();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const int left = kTableFrame.left() + kColumnWidth * int(i);
        drawOperationColumn(painter, left, all[i]);
        // The first column's left edge is the frame itself, so only later columns get a rule,
        // drawn after that column's content.
        if (i > 0)
            painter.fillRect(QRect(left, kTableFrame.top(), 1, kTableFrame.height()), kRule);
    }
    painter.fillRect(QRect(kTableFrame.left(), kUpperRowBottom, kTableFrame.width(), 1), kRule);
    // The frame goes last, over the ends of the inner rules.
    drawFrame(painter, kTableFrame, kRule);
}

}  // namespace reference
