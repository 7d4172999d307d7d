#include "app/expression_picture.h"

#include "platform/fonts.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr QColor kWindowGreen{0, 128, 0};
constexpr QColor kTextColour{255, 255, 255};

// Capitals are 17 pixels high; a picture with room to spare in both directions
// (at least 140 × 40) shows them 20 pixels high.
constexpr int kCapitalHeight = 17;
constexpr int kLargeCapitalHeight = 20;
constexpr int kLargePictureMinWidth = 140;
constexpr int kLargePictureMinHeight = 40;

constexpr qreal kBarThickness = 3;
constexpr qreal kBarGap = 2;          // clear space under a bar
constexpr qreal kSideMargin = 3;      // least space left and right of the text
constexpr qreal kMaxSignGap = 0.45;   // widest space beside a sign, in capital heights
constexpr int kSmallestPixelSize = 6;  // a line too long for its picture shrinks down to this

constexpr QChar kNegation{0x00AC};
constexpr QChar kAndSign{0x00B7};
constexpr QChar kOrSign{u'+'};

// One drawn character; a negation is not a character of its own but a bar over the next one.
struct Glyph {
    QChar character;
    bool negated = false;
    bool isSign = false;  // "·" and "+" get spacing on both sides
};

std::vector<Glyph> parseExpression(std::string_view expression)
{
    const QString text = QString::fromUtf8(expression.data(), qsizetype(expression.size()));
    std::vector<Glyph> glyphs;
    glyphs.reserve(std::size_t(text.size()));
    bool negateNext = false;
    for (const QChar character : text) {
        if (character == kNegation) {
            negateNext = true;
            continue;
        }
        glyphs.push_back({character, negateNext, character == kAndSign || character == kOrSign});
        negateNext = false;
    }
    return glyphs;
}

// The bold text font at one pixel size with its metrics, built once per size:
// constructing fonts and metrics costs far more than drawing a few glyphs.
struct TextFace {
    QFont font;
    QFontMetricsF metrics;
    qreal capitalHeight;  // as drawn: hinting rounds it to whole pixels
    // Height of the bars' lower edge above the baseline: clear of the capitals and of the
    // brackets, which rise higher, so that a bar never touches a neighbouring bracket.
    qreal barBase;
};

QFont boldTextFont(int pixelSize)
{
    QFont font(platform::arialFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

const TextFace& textFace(int pixelSize)
{
    static std::map<int, TextFace> faces;
    auto found = faces.find(pixelSize);
    if (found == faces.end()) {
        const QFont font = boldTextFont(pixelSize);
        const QFontMetricsF metrics(font);
        const qreal capitalHeight = -metrics.boundingRect(QChar(u'A')).top();
        qreal tallestTop = 0;
        for (const char16_t tall : {u'A', u'B', u'C', u'(', u')'})
            tallestTop = std::min(tallestTop, metrics.boundingRect(QChar(tall)).top());
        found = faces.emplace(pixelSize, TextFace{font, metrics, capitalHeight, -tallestTop + kBarGap}).first;
    }
    return found->second;
}

// Pixel size whose drawn capitals come closest to the wanted height without exceeding it.
int pixelSizeForCapitals(int capitalHeight)
{
    static std::map<int, int> sizes;
    auto found = sizes.find(capitalHeight);
    if (found == sizes.end()) {
        const QFont probe = boldTextFont(100);
        int pixelSize = std::max(kSmallestPixelSize,
                                 int(std::lround(capitalHeight * 100 / QFontMetricsF(probe).capHeight())));
        while (pixelSize > kSmallestPixelSize && textFace(pixelSize).capitalHeight > capitalHeight)
            --pixelSize;
        while (textFace(pixelSize).capitalHeight < capitalHeight
               && textFace(pixelSize + 1).capitalHeight <= capitalHeight)
            ++pixelSize;
        found = sizes.emplace(capitalHeight, pixelSize).first;
    }
    return found->second;
}

// Pen positions of the glyphs, starting at 0, with `signGap` on each side of every sign.
std::vector<qreal> layOutLine(const std::vector<Glyph>& glyphs, const QFontMetricsF& metrics, qreal signGap)
{
    std::vector<qreal> positions;
    positions.reserve(glyphs.size());
    qreal pen = 0;
    for (const Glyph& glyph : glyphs) {
        const qreal gap = glyph.isSign ? signGap : 0;
        positions.push_back(pen + gap);
        pen += gap + metrics.horizontalAdvance(glyph.character) + gap;
    }
    return positions;
}

// Left edge and width of the ink of a laid-out line.
struct LineExtent {
    qreal inkLeft;
    qreal inkWidth;
};

LineExtent measureLine(const std::vector<Glyph>& glyphs, const QFontMetricsF& metrics, qreal signGap)
{
    const std::vector<qreal> positions = layOutLine(glyphs, metrics, signGap);
    qreal left = positions.front() + metrics.boundingRect(glyphs.front().character).left();
    qreal right = left;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const QRectF ink = metrics.boundingRect(glyphs[i].character).translated(positions[i], 0);
        left = std::min(left, ink.left());
        right = std::max(right, ink.right());
    }
    return {left, right - left};
}

// Rounds a logical coordinate to the nearest device pixel so that edges stay sharp.
qreal snapToDevice(qreal logical, qreal devicePixelRatio)
{
    return std::round(logical * devicePixelRatio) / devicePixelRatio;
}

}  // namespace

QPixmap drawExpressionPicture(std::string_view expression, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(kWindowGreen);

    const std::vector<Glyph> glyphs = parseExpression(expression);
    if (glyphs.empty())
        return pixmap;

    const bool largePicture =
        size.width() >= kLargePictureMinWidth && size.height() >= kLargePictureMinHeight;
    const int capitalHeight = largePicture ? kLargeCapitalHeight : kCapitalHeight;
    const qreal availableWidth = size.width() - 2 * kSideMargin;
    const int signCount = int(std::count_if(glyphs.begin(), glyphs.end(),
                                            [](const Glyph& glyph) { return glyph.isSign; }));

    // Shrink the letters only if the line would not fit even without spacing.
    int pixelSize = pixelSizeForCapitals(capitalHeight);
    while (pixelSize > kSmallestPixelSize
           && measureLine(glyphs, textFace(pixelSize).metrics, 0).inkWidth > availableWidth)
        --pixelSize;
    const TextFace& face = textFace(pixelSize);

    // Spread the free width around the signs, up to a gap that still reads as one formula;
    // what is left over becomes margin.
    qreal signGap = 0;
    if (signCount > 0) {
        const qreal freeWidth = availableWidth - measureLine(glyphs, face.metrics, 0).inkWidth;
        signGap = std::clamp(freeWidth / (2 * signCount), qreal(0), kMaxSignGap * face.capitalHeight);
    }
    const LineExtent line = measureLine(glyphs, face.metrics, signGap);
    const qreal startX = (size.width() - line.inkWidth) / 2 - line.inkLeft;

    // Centre the ink vertically: from the top of the bars (or of the glyphs) to the
    // lowest glyph bottom, which is a bracket's when there is one.
    const bool anyBar = std::any_of(glyphs.begin(), glyphs.end(),
                                    [](const Glyph& glyph) { return glyph.negated; });
    const qreal barTopAboveBaseline = face.barBase + kBarThickness;
    qreal inkTop = anyBar ? -barTopAboveBaseline : 0;
    qreal inkBottom = 0;
    for (const Glyph& glyph : glyphs) {
        const QRectF ink = face.metrics.boundingRect(glyph.character);
        inkTop = std::min(inkTop, ink.top());
        inkBottom = std::max(inkBottom, ink.bottom());
    }
    const qreal baseline =
        snapToDevice((size.height() - (inkBottom - inkTop)) / 2 - inkTop, devicePixelRatio);
    const qreal barTop = snapToDevice(baseline - barTopAboveBaseline, devicePixelRatio);
    const qreal barHeight = std::round(kBarThickness * devicePixelRatio) / devicePixelRatio;

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(face.font);
    painter.setPen(kTextColour);

    const std::vector<qreal> positions = layOutLine(glyphs, face.metrics, signGap);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const qreal pen = startX + positions[i];
        painter.drawText(QPointF(pen, baseline), QString(glyphs[i].character));
        if (glyphs[i].negated) {
            // The letter's outline, not its metrics' box: some font engines (Windows') give
            // a box a pixel or two wider than the ink.
            QPainterPath outline;
            outline.addText(0, 0, face.font, QString(glyphs[i].character));
            const QRectF ink = outline.boundingRect();
            const qreal left = snapToDevice(pen + ink.left(), devicePixelRatio);
            const qreal right = snapToDevice(pen + ink.right(), devicePixelRatio);
            painter.fillRect(QRectF(left, barTop, right - left, barHeight), kTextColour);
        }
    }
    return pixmap;
}
