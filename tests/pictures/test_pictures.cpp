// The expression pictures and the program icon, judged on their pixels.

#include "app/app_icon.h"
#include "app/expression_picture.h"
#include "quiz/bank.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const QRgb kWindowGreen = qRgb(0, 128, 0);
// Pixels are compared as opaque RGB32 values, which is why pictureImage converts every rendering.
const QRgb kWhite = qRgb(255, 255, 255);

QImage pictureImage(int bankNumber, qreal ratio)
{
    const quiz::Question& question = quiz::questionBank().question(bankNumber);
    // The picture is rendered at the given device-pixel ratio, so the image holds device pixels: a
    // 188-wide picture at ratio 2 is 376 pixels wide.
    return drawExpressionPicture(question.expression, {question.pictureWidth, question.pictureHeight}, ratio)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// White text blended over green: red grows from 0 to 255 with the text's coverage.
bool isInk(const QImage& image, int x, int y)
{
    // A pixel counts as ink from about half coverage upward: red 128 and above.
    return qRed(image.pixel(x, y)) > 127;
}

QRect inkBounds(const QImage& image)
{
    // The rectangle starts null, and uniting a null rectangle with another yields the other. The
    // first ink pixel therefore sets the bounds, and an inkless image returns a null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// One connected patch of ink: a glyph or a bar.
struct InkPatch {
    QRect bounds;
    int pixelCount = 0;
    // This holds only when every pixel inside the bounds is ink, as for a filled bar. A glyph with
    // gaps or curves fails it.
    bool isSolidRectangle() const { return pixelCount == bounds.width() * bounds.height(); }
};

std::vector<InkPatch> inkPatches(const QImage& image)
{
    std::vector<InkPatch> patches;
    // One flag per pixel in row-major order, index y·width + x. A pixel is flagged when it is
    // first queued, so it is never queued twice and pixelCount counts it once.
    std::vector<bool> seen(std::size_t(image.width() * image.height()), false);
    const auto index = [&](int x, int y) { return std::size_t(y * image.width() + x); };
    for (int startY = 0; startY < image.height(); ++startY) {
        for (int startX = 0; startX < image.width(); ++startX) {
            if (seen[index(startX, startY)] || !isInk(image, startX, startY))
                continue;
            InkPatch patch;
            // An explicit stack instead of recursion keeps a large glyph from exhausting the call
            // stack.
            std::vector<QPoint> pending{{startX, startY}};
            seen[index(startX, startY)] = true;
            while (!pending.empty()) {
                const QPoint point = pending.back();
                pending.pop_back();
                patch.bounds |= QRect(point, QSize(1, 1));
                ++patch.pixelCount;
                // All eight neighbours are visited, diagonals included, so pixels touching only at
                // a corner join one patch. The centre itself is already flagged and is skipped.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = point.x() + dx;
                        const int y = point.y() + dy;
                        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                            continue;
                        if (!seen[index(x, y)] && isInk(image, x, y)) {
                            seen[index(x, y)] = true;
                            pending.push_back({x, y});
                        }
                    }
                }
            }
            // Patches come out in order of their top-left-most first pixel, not left to right;
            // callers sort them.
            patches.push_back(patch);
        }
    }
    return patches;
}

// The characters drawn, left to right, each marked when a bar belongs over it.
struct DrawnCharacter {
    QChar character;
    bool negated;
};

std::vector<DrawnCharacter> drawnCharacters(std::string_view expression)
{
    std::vector<DrawnCharacter> characters;
    bool negateNext = false;
    // Iterating a QString yields UTF-16 units, and the negation sign U+00AC is a single unit.
    for (const QChar character : QString::fromUtf8(expression.data(), qsizetype(expression.size()))) {
        if (character == QChar(0x00AC)) {
            negateNext = true;
        } else {
            characters.push_back({character, negateNext});
            negateNext = false;
        }
    }
    return characters;
}

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private:
    static void addQuestionRows()
    {
        QTest::addColumn<int>("bankNumber");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 2.0})
            for (int number = 1; number <= quiz::kQuestionCount; ++number)
                QTest::addRow("question %d at %gx", number, ratio) << number << ratio;
    }

private slots:
    void pictureHasRequestedSizeAndRatio_data() { addQuestionRows(); }
    void pictureHasRequestedSizeAndRatio()
    {
        QFETCH(int, bankNumber);
        QFETCH(qreal, ratio);
        const quiz::Question& question = quiz::questionBank().question(bankNumber);
        const QPixmap picture =
            drawExpressionPicture(question.expression, {question.pictureWidth, question.pictureHeight}, ratio);
        QCOMPARE(picture.size(), QSize(question.pictureWidth, question.pictureHeight) * ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);

        // Drawn at the ratio, not enlarged from a 1× bitmap: edges have detail finer than
        // a logical pixel, so not every block of ratio × ratio device pixels is uniform.
        if (ratio > 1) {
            const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
            const int block = int(ratio);
            bool finerDetail = false;
            // Each block × block tile is compared against its top-left pixel. At ratio 2, "inside"
            // 1..3 maps to offsets (1,0), (0,1) and (1,1). The scan stops at the first differing
            // tile and ignores partial tiles at the right and bottom edges.
            for (int y = 0; y + block <= image.height() && !finerDetail; y += block)
                for (int x = 0; x + block <= image.width() && !finerDetail; x += block)
                    for (int inside = 1; inside < block * block; ++inside)
                        finerDetail |= image.pixel(x + inside % block, y + inside / block) != image.pixel(x, y);
            QVERIFY(finerDetail);
        }
    }

    void textIsWhiteOnGreenAndCentred_data() { addQuestionRows(); }
    void textIsWhiteOnGreenAndCentred()
    {
        QFETCH(int, bankNumber);
        QFETCH(qreal, ratio);
        const QImage image = pictureImage(bankNumber, ratio);

        // The outermost ring is background: no glyph or bar is cut off at an edge.
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(image.pixel(x, 0), kWindowGreen);
            QCOMPARE(image.pixel(x, image.height() - 1), kWindowGreen);
        }
        for (int y = 0; y < image.height(); ++y) {
            QCOMPARE(image.pixel(0, y), kWindowGreen);
            QCOMPARE(image.pixel(image.width() - 1, y), kWindowGreen);
        }

        // At least one pixel must have full white coverage, not just blended edges.
        bool anyWhite = false;
        for (int y = 0; y < image.height() && !anyWhite; ++y)
            for (int x = 0; x < image.width() && !anyWhite; ++x)
                anyWhite = image.pixel(x, y) == kWhite;
        QVERIFY(anyWhite);

        // anyWhite was verified above, so ink exists and the bounds are not null.
        const QRect ink = inkBounds(image);
        const int leftMargin = ink.left();
        const int rightMargin = image.width() - 1 - ink.right();
        const int topMargin = ink.top();
        const int bottomMargin = image.height() - 1 - ink.bottom();
        // The tolerance is 2 logical pixels, scaled by the ratio. At ratio 1, width 100 with ink
        // at 10..87 gives margins 10 and 12, which passes; margins 10 and 13 fail.
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 2 * ratio,
                 qPrintable(QStringLiteral("left %1, right %2").arg(leftMargin).arg(rightMargin)));
        QVERIFY2(std::abs(topMargin - bottomMargin) <= 2 * ratio,
                 qPrintable(QStringLiteral("top %1, bottom %2").arg(topMargin).arg(bottomMargin)));
    }

    // Every character is a separate glyph; each negation is a bar 3 pixels thick
    // just above its own letter and no other; capitals have the size of their picture.
    void glyphsAndBars_data() { addQuestionRows(); }
    void glyphsAndBars()
    {
        QFETCH(int, bankNumber);
        QFETCH(qreal, ratio);
        const quiz::Question& question = quiz::questionBank().question(bankNumber);
        const std::vector<DrawnCharacter> characters = drawnCharacters(question.expression);
        const int capitalHeight = bankNumber == 15 ? 20 : 17;  // question 15 has the larger letters

        std::vector<InkPatch> glyphs;
        std::vector<InkPatch> bars;
        for (const InkPatch& patch : inkPatches(pictureImage(bankNumber, ratio))) {
            // A patch is a bar when it is a solid rectangle at least twice as wide as it is high.
            // A 10×3 block qualifies; a 3×3 block does not.
            const bool barShaped = patch.isSolidRectangle() && patch.bounds.width() >= 2 * patch.bounds.height();
            (barShaped ? bars : glyphs).push_back(patch);
        }
        const auto byLeftEdge = [](const InkPatch& a, const InkPatch& b) { return a.bounds.left() < b.bounds.left(); };
        // Sorting by left edge lines the glyphs up with the characters read left to right, so
        // glyphs[i] pairs with characters[i].
        std::sort(glyphs.begin(), glyphs.end(), byLeftEdge);

        // Every drawn character, operators and brackets included, must be exactly one connected
        // patch, and negation signs must add none.
        QCOMPARE(glyphs.size(), characters.size());
        const auto negatedCount = std::count_if(characters.begin(), characters.end(),
                                                [](const DrawnCharacter& c) { return c.negated; });
        QCOMPARE(qsizetype(bars.size()), qsizetype(negatedCount));

        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (characters[i].character.isLetter()) {
                // Dividing by the ratio compares in logical pixels, within one pixel either way.
                // Only letters are checked.
                const qreal height = glyphs[i].bounds.height() / ratio;
                QVERIFY2(std::abs(height - capitalHeight) <= 1,
                         qPrintable(QStringLiteral("capital %1 is %2 px high").arg(i).arg(height)));
            }
        }

        for (const InkPatch& bar : bars) {
            // The bar is 3 logical pixels thick: 3 device rows at ratio 1 and 6 at ratio 2.
            QCOMPARE(bar.bounds.height(), qRound(3 * ratio));
            std::vector<std::size_t> below;
            // These are the glyphs whose horizontal span overlaps the bar's. Exactly one is
            // allowed, so a bar may not reach over a neighbour.
            for (std::size_t i = 0; i < glyphs.size(); ++i)
                if (glyphs[i].bounds.left() <= bar.bounds.right() && bar.bounds.left() <= glyphs[i].bounds.right())
                    below.push_back(i);
            QCOMPARE(below.size(), std::size_t(1));
            const std::size_t letter = below.front();
            QVERIFY2(characters[letter].negated,
                     qPrintable(QStringLiteral("bar over unnegated character %1").arg(letter)));
            const QRect letterBounds = glyphs[letter].bounds;
            const QString span = QStringLiteral("bar %1..%2 over letter ink %3..%4")
                                     .arg(bar.bounds.left()).arg(bar.bounds.right())
                                     .arg(letterBounds.left()).arg(letterBounds.right());
            // The bar may overhang its letter's ink by at most one logical pixel on each side.
            QVERIFY2(bar.bounds.left() >= letterBounds.left() - ratio, qPrintable(span));
            QVERIFY2(bar.bounds.right() <= letterBounds.right() + ratio, qPrintable(span));
            // This counts the empty rows between bar and letter. A bar bottom at y = 10 over a
            // letter top at y = 13 leaves rows 11 and 12, so the clearance is 2. It must be at
            // least 1, so the bar never touches, and at most 4 logical pixels.
            const int clearance = letterBounds.top() - bar.bounds.bottom() - 1;
            QVERIFY2(clearance >= 1 && clearance <= 4 * ratio,
                     qPrintable(QStringLiteral("bar %1 px above its letter").arg(clearance)));
        }
    }

    void iconIsDrawnAtTheRequestedSize()
    {
        const QPixmap icon = drawAppIcon(48);
        QCOMPARE(icon.size(), QSize(48, 48));
        QCOMPARE(icon.devicePixelRatio(), 1.0);
        // ARGB32 keeps the alpha channel, so a fully transparent icon is caught.
        const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        bool anyVisible = false;
        for (int y = 0; y < image.height() && !anyVisible; ++y)
            for (int x = 0; x < image.width() && !anyVisible; ++x)
                anyVisible = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY(anyVisible);

        // A logical size of 24 at ratio 2 gives 48 device pixels while reporting ratio 2.
        const QPixmap sharpIcon = drawAppIcon(24, 2.0);
        QCOMPARE(sharpIcon.size(), QSize(48, 48));
        QCOMPARE(sharpIcon.devicePixelRatio(), 2.0);
    }

    void iconOffersTheUsualSizes()
    {
        const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        // The list is compared whole, so order matters as well as membership.
        QCOMPARE(appIcon().availableSizes(), expected);
    }
};

// QTEST_MAIN supplies main() and the application object the pixmaps need. The moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(PictureTest)
#include "test_pictures.moc"
