// Writes every expression picture (at 1× and 2×), the icon and a contact sheet of all
// pictures to PNG files for looking at them, and reports how long a picture takes to draw.
//
//     render_expressions OUTPUT_FOLDER

#include "app/app_icon.h"
#include "app/expression_picture.h"
#include "quiz/bank.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

// The number of question pictures is not fixed here, so the sheet's height follows from this
// column count.
constexpr int kSheetColumns = 4;
// Each cell is 240 px wide. After the number strip this leaves 204 px for a picture at 1×, which
// is centred vertically in the 56 px height.
constexpr QSize kSheetCell{240, 56};
// The number is right-aligned in 4 px less than this width, so it stays 4 px clear of the picture.
constexpr int kNumberWidth = 36;

// This is the logical size at 1×; drawExpressionPicture takes it together with a separate device
// pixel ratio.
QSize pictureSize(const quiz::Question& question)
{
    return {question.pictureWidth, question.pictureHeight};
}

// A failed write is reported and returned rather than stopping, so main still tries every other
// file and only the exit code shows the failure.
bool save(const QPixmap& pixmap, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (pixmap.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// All pictures at 1× in a grid, each with its bank number on its left.
QPixmap contactSheet()
{
    // This is ceiling division: for example, 22 questions give (22 + 3) / 4 = 6 rows, and the last
    // row is half empty.
    const int rows = (quiz::kQuestionCount + kSheetColumns - 1) / kSheetColumns;
    QPixmap sheet(kSheetCell.width() * kSheetColumns, kSheetCell.height() * rows);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPixelSize(14);
    painter.setFont(numberFont);
    for (int number = 1; number <= quiz::kQuestionCount; ++number) {
        const quiz::Question& question = quiz::questionBank().question(number);
        // Cells fill row by row: number 5 lands in column 0 of row 1, at (0, 56).
        const QPoint cell(((number - 1) % kSheetColumns) * kSheetCell.width(),
                          ((number - 1) / kSheetColumns) * kSheetCell.height());
        painter.drawText(QRect(cell, QSize(kNumberWidth - 4, kSheetCell.height())),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
        const QSize size = pictureSize(question);
        // A picture 40 px high is placed (56 − 40) / 2 = 8 px below the cell's top.
        painter.drawPixmap(cell + QPoint(kNumberWidth, (kSheetCell.height() - size.height()) / 2),
                           drawExpressionPicture(question.expression, size, 1.0));
    }
    return sheet;
}

double microsecondsPerPicture(qreal devicePixelRatio)
{
    // The time is averaged over 200 passes of every question, so timer resolution and one-off
    // costs weigh little.
    constexpr int rounds = 200;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        for (int number = 1; number <= quiz::kQuestionCount; ++number) {
            const quiz::Question& question = quiz::questionBank().question(number);
            drawExpressionPicture(question.expression, pictureSize(question), devicePixelRatio);
        }
    }
    // Nanoseconds become microseconds, divided by the number of pictures drawn.
    return double(timer.nsecsElapsed()) / 1000.0 / (rounds * quiz::kQuestionCount);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath succeeds when the folder already exists. Exit code 2 marks a usage error and 1 a
    // folder or file that could not be written.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    bool saved = true;
    for (int number = 1; number <= quiz::kQuestionCount; ++number) {
        const quiz::Question& question = quiz::questionBank().question(number);
        for (const int ratio : {1, 2}) {
            // The number is zero-padded to two digits, so question 7 at 2× becomes
            // expression_07_x2.png. The &= keeps the loop going after a failed save.
            saved &= save(drawExpressionPicture(question.expression, pictureSize(question), ratio), folder,
                          QStringLiteral("expression_%1_x%2.png").arg(number, 2, 10, QLatin1Char('0')).arg(ratio));
        }
    }
    for (const int size : {48, 256})
        saved &= save(drawAppIcon(size), folder, QStringLiteral("icon_%1.png").arg(size));
    saved &= save(contactSheet(), folder, QStringLiteral("expressions_sheet.png"));

    // The first pass also builds the fonts; measure the steady state a pupil sees.
    microsecondsPerPicture(1.0);
    // Each call runs its own full timing pass, so the three figures come from three separate runs.
    std::printf("drawing one picture: %.1f µs at 1×, %.1f µs at 1.5×, %.1f µs at 2×\n",
                microsecondsPerPicture(1.0), microsecondsPerPicture(1.5), microsecondsPerPicture(2.0));
    return saved ? 0 : 1;
}
