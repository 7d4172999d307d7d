/*
 * Builds the quiz window from the layout tables and runs it. Labels, grid text boxes, buttons and
 * hidden picture slots are created in that order and filed in arrays by their numbers, then given
 * a tab order and spoken names. Button handlers read the grid through answerCells and draftCells,
 * pass it with state_ to the quiz functions, and write the verdict both to labels and to a
 * screen-reader announcement. A one-second timer drives the clock labels; while a refusal box is
 * open, its ticks are counted and replayed afterwards.
 */
#include "main_window.h"

#include "accessible_names.h"
#include "form_layout.h"
#include "message_box.h"
#include "picture_slot.h"
#include "quiz_button.h"
#include "text_label.h"
#include "platform/announcement.h"
#include "platform/desktop_window.h"
#include "platform/fonts.h"
#include "quiz/bank.h"
#include "quiz/grade.h"
#include "quiz/shuffle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <limits>
#include <map>

namespace {

using layout::px;

// Converts each field on its own, so a width is rounded independently of its left edge: a left of
// 360 and a width of 495 twips give 24 and 33 pixels.
QRect pixels(const layout::Rect& r) { return {px(r.left), px(r.top), px(r.width), px(r.height)}; }

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The grid text as the std::string that the quiz cell arrays hold.
std::string toUtf8(const QLineEdit* box) { return box->text().toStdString(); }

// The few fonts of the window, each built once and shared by its controls.
const QFont& fontFor(layout::Font spec)
{
    // Keyed by size and weight; std::map never moves its nodes, so the returned references stay
    // valid for the life of the program.
    static std::map<std::pair<int, bool>, QFont> fonts;
    // try_emplace default-constructs a font only on the first use of a key; the block below then
    // fills it once.
    auto [it, inserted] = fonts.try_emplace({spec.centiPoints, spec.bold});
    if (inserted) {
        QFont font(platform::arialFamily());
        font.setPixelSize(layout::fontPixels(spec.centiPoints));
        font.setBold(spec.bold);
        it->second = font;
    }
    return it->second;
}

// For the two platform colours, `text` picks the foreground or the background role; the fixed
// colours ignore it.
QColor colourOf(layout::Colour colour, bool text)
{
    switch (colour) {
    case layout::Colour::PlatformFace:
        return QApplication::palette().color(text ? QPalette::ButtonText : QPalette::Button);
    case layout::Colour::PlatformField:
        return QApplication::palette().color(text ? QPalette::Text : QPalette::Base);
    default: {
        const layout::Rgb rgb = layout::rgbOf(colour);
        return {rgb.red, rgb.green, rgb.blue};
    }
    }
}

// A palette for `foreground` on `background`, set on the roles that labels, text boxes
// and buttons paint with.
QPalette paletteFor(const QPalette& base, layout::Colour foreground, layout::Colour background)
{
    // Labels paint WindowText on Window and line edits paint Text on Base, so setting all four
    // roles lets one palette serve both.
    QPalette palette = base;
    const QColor fg = colourOf(foreground, true);
    const QColor bg = colourOf(background, false);
    palette.setColor(QPalette::WindowText, fg);
    palette.setColor(QPalette::Text, fg);
    palette.setColor(QPalette::Window, bg);
    palette.setColor(QPalette::Base, bg);
    return palette;
}

const QString kCorrect = QStringLiteral("Правильно");
const QString kWrong = QStringLiteral("Ошибка");
const QString kDraftRight = QStringLiteral("Верно");
const QString kEchoPrefix = QStringLiteral("Был дан ответ: ");
const QString kDraftVerdictPrefix = QStringLiteral("Черновик: ");
constexpr qsizetype kSpokenAnswerLength = 100;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, platform::fixedWindowFlags())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Таблицы истинности"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colourOf(layout::Colour::WindowGreen, false));
    setPalette(palette);
    setAutoFillBackground(true);
    // kWindow gives a 622 × 546 pixel client area opening at 187, 55; setFixedSize then keeps the
    // user from resizing it.
    setGeometry(pixels(layout::kWindow));
    setFixedSize(px(layout::kWindow.width), px(layout::kWindow.height));

    // Creation order fixes stacking: later widgets paint over earlier siblings, so the grid lies
    // above the labels and the pictures lie above both.
    createLabels();
    createGrid();
    createButtons();
    createPictureSlots();
    setFocusOrder();

    // The clock starts with the window, not with the Start button, and runs until the grade screen
    // stops it.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainWindow::onTick);
    timer_->start();

    // Check takes the first focus, since it heads the tab order.
    button(2)->setFocus();
    // Runs last because it describes only the children that already exist.
    describeForAssistiveTechnology(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createLabels()
{
    for (const layout::LabelSpec& spec : layout::kLabels) {
        auto* label = new TextLabel(QString::fromUtf8(spec.text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(spec.number));
        label->setGeometry(pixels(spec.rect));
        label->setFont(fontFor(spec.font));
        label->setPalette(paletteFor(label->palette(), spec.text_colour, spec.background));
        label->setAutoFillBackground(true);
        label->setAlignment(layout::alignmentOf(spec.align));
        label->setWordWrap(true);
        // Plain text throughout: the echo repeats the pupil's cells exactly as typed, and
        // no label's text is ever read as markup.
        label->setTextFormat(Qt::PlainText);
        if (spec.border) {
            label->setFrameShape(QFrame::Box);
            label->setLineWidth(1);
        }
        // labels_ is indexed by the label number itself, so index 0 is never filled.
        labels_[static_cast<std::size_t>(spec.number)] = label;
    }
    // The answer echo stays hidden until the first check shows it.
    label(19)->hide();
}

void MainWindow::createGrid()
{
    // Argument and Result cells: dark green text on the platform's field background.
    const QPalette argumentCells = paletteFor(palette(), layout::Colour::DarkGreen, layout::Colour::PlatformField);
    const QPalette argumentHeader = paletteFor(palette(), layout::Colour::DarkGreen, layout::Colour::PaleGreen);
    const QPalette draftHeader = paletteFor(palette(), layout::Colour::White, layout::Colour::WindowGreen);

    auto makeBox = [this](int number, const layout::Rect& rect, const QFont& font, const QPalette* palette) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(number));
        box->setGeometry(pixels(rect));
        box->setFont(font);
        // Draft cells get no palette of their own and keep the one they inherit from the window.
        if (palette)
            box->setPalette(*palette);
        box->setAlignment(Qt::AlignCenter);
        // Raises the line edit's default length limit, so a pasted text of any length is kept
        // whole.
        box->setMaxLength(std::numeric_limits<int>::max());  // the grid takes any text
        texts_[static_cast<std::size_t>(number - 1)] = box;
    };

    for (int k = 0; k < layout::kColumnCount; ++k) {
        const layout::ColumnSpec& column = layout::kColumns[static_cast<std::size_t>(k)];
        const bool argument = k < 3;
        // Result has no header box (headerText 0); Label3 stands in that place instead.
        if (column.headerText != 0)
            makeBox(column.headerText, {column.left, layout::kGridTop, column.width, layout::kCellHeight},
                    fontFor(argument ? layout::kArgumentHeaderFont : layout::kDraftHeaderFont),
                    argument ? &argumentHeader : &draftHeader);
        for (int row = 1; row <= quiz::kRows; ++row)
            makeBox(layout::cellTextNumber(k, row),
                    {column.left, layout::kGridTop + layout::kRowPitch * row, column.width, layout::kCellHeight},
                    fontFor(column.cellFont), column.darkGreenText ? &argumentCells : nullptr);
    }
    // Only A and B are fixed headers; displayQuestion writes C into Text3 for each question that
    // needs it.
    text(1)->setText(QStringLiteral("A"));
    text(2)->setText(QStringLiteral("B"));
}

void MainWindow::createButtons()
{
    QPalette green = palette();
    green.setColor(QPalette::Button, colourOf(layout::Colour::ButtonGreen, false));
    // The face turns green while the caption keeps the application's own button text colour.
    green.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));

    for (const layout::ButtonSpec& spec : layout::kButtons) {
        auto* button = new QuizButton(QString::fromUtf8(spec.caption), this);
        button->setObjectName(QStringLiteral("Command%1").arg(spec.number));
        button->setGeometry(pixels(spec.rect));
        button->setFont(fontFor(spec.font));
        if (spec.green)
            button->setPalette(green);
        // buttons_ is indexed by button number, as labels_ is.
        buttons_[static_cast<std::size_t>(spec.number)] = button;
    }
    connect(button(1), &QuizButton::activated, this, &MainWindow::onStart);
    connect(button(2), &QuizButton::activated, this, &MainWindow::onCheck);
    connect(button(3), &QuizButton::activated, this, &MainWindow::onExit);
    connect(button(4), &QuizButton::activated, this, &MainWindow::onNext);
    // Buttons 5 to 7 open reference windows through referenceWindows_; the other buttons go to the
    // handlers below.
    connect(button(5), &QuizButton::activated, this,
            [this] { referenceWindows_.show(reference::ReferenceKind::Operations); });
    connect(button(6), &QuizButton::activated, this,
            [this] { referenceWindows_.show(reference::ReferenceKind::Example); });
    connect(button(7), &QuizButton::activated, this,
            [this] { referenceWindows_.show(reference::ReferenceKind::Priority); });
    connect(button(8), &QuizButton::activated, this, &MainWindow::onDraftCheck);
}

void MainWindow::createPictureSlots()
{
    // Every picture is created once and hidden; displayQuestion shows one at a time.
    for (int b = 1; b <= quiz::kQuestionCount; ++b) {
        const quiz::Question& q = quiz::questionBank().question(b);
        const layout::SlotSpec& spec = layout::kSlots[static_cast<std::size_t>(b - 1)];
        auto* slot = new PictureSlot(q.expression, this);
        slot->setObjectName(fromUtf8(q.pictureSlot));
        // The position comes from the twips table, while the size is taken straight from the
        // question, in pixels.
        slot->setGeometry(px(spec.left), px(spec.top), q.pictureWidth, q.pictureHeight);
        slot->hide();
        slots_[static_cast<std::size_t>(b)] = slot;
    }
}

void MainWindow::setFocusOrder()
{
    // Check, Exit, Next, operations; the header cells; the 72 cells column by column;
    // the draft headers; Start, example, order, draft check; and round again.
    std::vector<QWidget*> order{button(2), button(3), button(4), button(5)};
    // Numeric TextN order already gives the sequence the comment above describes, because cell
    // numbers run down each column.
    for (int n = 1; n <= 80; ++n)
        order.push_back(text(n));
    for (int b : {1, 6, 7, 8})
        order.push_back(button(b));
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Closing the ring makes Tab from the draft-check button return to Check.
    setTabOrder(order.back(), order.front());
}

quiz::AnswerCells MainWindow::answerCells() const
{
    quiz::AnswerCells cells;
    // Layout columns 0, 1, 2 and 8; the drafts between them are skipped.
    const int columns[] = {0, 1, 2, 8};  // A, B, C, Result
    // Flat index c·kRows + row − 1: with eight rows, C's row 3 lands at 2·8 + 2 = 18 and is read
    // from Text22.
    for (std::size_t c = 0; c < 4; ++c)
        for (int row = 1; row <= quiz::kRows; ++row)
            cells[c * quiz::kRows + static_cast<std::size_t>(row - 1)] =
                toUtf8(text(layout::cellTextNumber(columns[c], row)));
    return cells;
}

quiz::DraftCells MainWindow::draftCells() const
{
    quiz::DraftCells cells;
    // Draft column c sits at layout column 3 + c, so the first draft's row 1 is read from Text28.
    for (int c = 0; c < quiz::kDraftColumns; ++c)
        for (int row = 1; row <= quiz::kRows; ++row)
            cells[static_cast<std::size_t>(c * quiz::kRows + row - 1)] = toUtf8(text(layout::cellTextNumber(3 + c, row)));
    return cells;
}

void MainWindow::clearGridForNewQuestion()
{
    // Starts at 3 so that the A and B headers survive, while the C header and the draft headers
    // are wiped; displayQuestion writes C back when needed.
    for (int n = 3; n <= 80; ++n)
        text(n)->clear();
}

void MainWindow::displayQuestion(int bankNumber)
{
    // A bank number of 0 or below shows no C and, through the loop, no picture.
    if (bankNumber >= 1 && quiz::questionBank().usesThirdVariable(bankNumber))
        text(3)->setText(QStringLiteral("C"));
    // Shows exactly the matching slot and hides every other one.
    for (int b = 1; b <= quiz::kQuestionCount; ++b)
        slots_[static_cast<std::size_t>(b)]->setVisible(b == bankNumber);
}

void MainWindow::onStart()
{
    // Set before showNextQuestion runs, since that call consults the started state through its
    // guard.
    state_.started = true;
    showNextQuestion();
    // Shuffled after showNextQuestion has run; the question number and the picture are then
    // redrawn for position 1 of the new order.
    quiz::shuffleOrder(state_, quiz::timeSeededSource());
    label(2)->clear();
    state_.currentQuestion = 1;
    label(6)->setText(QStringLiteral("1"));
    displayQuestion(state_.bankNumberOnScreen());
    announceQuestion();
}

void MainWindow::onNext()
{
    // Announces only when the move went ahead; a refused move has shown its message box instead.
    if (showNextQuestion())
        announceQuestion();
}

bool MainWindow::showNextQuestion()
{
    if (quiz::notStartedGuardFires(state_)) {
        refuse(quiz::kNotStartedMessage);
        return false;
    }
    // These steps run before the unchecked-answer guard, so Start is hidden and the verdict labels
    // are cleared even when the move is then refused.
    button(1)->hide();
    label(2)->clear();
    label(17)->clear();
    label(19)->clear();
    label(19)->hide();
    if (quiz::uncheckedGuardFires(state_)) {
        refuse(quiz::kUncheckedMessage);
        return false;
    }
    // The value advanceQuestion returns is what label 6, the question number, shows.
    label(6)->setNum(quiz::advanceQuestion(state_));
    // From here Next is sent to 933, 667 pixels, beyond the 622 × 546 window, and Check moves to
    // 213, 420.
    if (state_.currentQuestion == quiz::kQuestionCount) {
        // The last question: Next leaves the window for good, Check moves to the middle.
        button(4)->putOutOfUse({px(layout::kNextGoneLeft), px(layout::kNextGoneTop)});
        button(2)->move(px(layout::kCheckOnLastLeft), px(layout::kCheckOnLastTop));
    }
    // The grid is cleared before the next picture appears, so no answer carries over to it.
    clearGridForNewQuestion();
    displayQuestion(state_.bankNumberOnScreen());
    return true;
}

void MainWindow::announceQuestion()
{
    // As the labels and the picture show it: "Вопрос: 3. Выражение: не A и B".
    const PictureSlot* picture = slots_[static_cast<std::size_t>(state_.bankNumberOnScreen())];
    // picture->accessibleName() is the "Выражение: …" text set by describeForAssistiveTechnology.
    platform::announce(*this, QStringLiteral("%1 %2. %3").arg(label(5)->text(), label(6)->text(),
                                                             picture->accessibleName()));
}

void MainWindow::onCheck()
{
    if (quiz::notStartedGuardFires(state_)) {
        refuse(quiz::kNotStartedMessage);
        return;
    }
    const quiz::AnswerCells cells = answerCells();
    const quiz::CheckOutcome outcome = quiz::checkAnswer(state_, quiz::questionBank(), cells);
    switch (outcome) {
    case quiz::CheckOutcome::EmptyAnswer:
        refuse(quiz::kEmptyAnswerMessage);
        return;
    case quiz::CheckOutcome::AlreadyChecked:
        // A second check of the same answer changes nothing on screen and announces nothing.
        return;
    case quiz::CheckOutcome::Correct:
    case quiz::CheckOutcome::Wrong:
        break;
    }
    label(2)->setText(outcome == quiz::CheckOutcome::Correct ? kCorrect : kWrong);

    QString echo = kEchoPrefix;
    QStringList spokenCells;
    for (int row = 1; row <= quiz::kRows; ++row) {
        // Column 8 is Result; only this column is echoed.
        const QString cell = text(layout::cellTextNumber(8, row))->text();
        // The visible echo joins cells with no separator: cells 0, 1, 1, 0 show as "Был дан ответ:
        // 0110".
        echo += cell;
        if (!cell.isEmpty())
            spokenCells << cell.left(kSpokenAnswerLength + 1);  // one more shows it was cut
    }
    label(19)->setText(echo);
    label(19)->show();

    // Kept so that the error count is announced only when this check changed it.
    const QString errorsShown = label(4)->text();
    label(4)->setNum(state_.errorCount);

    // The verdict, the answer cell by cell ("0 1 1 0", not a number) and the error count
    // where it changed. A cell may hold a pasted text of any length: the label shows what
    // fits, the pupil hears the first kSpokenAnswerLength characters, and each cell is
    // copied only as far as that.
    QString answer = spokenCells.join(u' ');
    // Each cell was cut to 101 characters, so the join stays bounded; a single pasted cell of 500
    // characters is spoken as its first 100 followed by "…".
    if (answer.size() > kSpokenAnswerLength)
        answer = answer.left(kSpokenAnswerLength) + QChar(u'…');
    QString spoken = label(2)->text() + QStringLiteral(". ") + kEchoPrefix + answer;
    // label(10) holds "Ошибок:", so the tail reads, for example, ". Ошибок: 2".
    if (label(4)->text() != errorsShown)
        spoken += QStringLiteral(". %1 %2").arg(label(10)->text(), label(4)->text());
    platform::announce(*this, spoken);
}

void MainWindow::onDraftCheck()
{
    if (quiz::notStartedGuardFires(state_)) {
        refuse(quiz::kNotStartedMessage);
        return;
    }
    // Only label 17 changes here; the error label is left as it was.
    label(17)->setText(quiz::checkDraft(state_, quiz::questionBank(), draftCells()) ? kDraftRight : kWrong);
    platform::announce(*this, kDraftVerdictPrefix + label(17)->text());
}

void MainWindow::onExit()
{
    if (quiz::uncheckedGuardFires(state_)) {
        refuse(quiz::kUncheckedMessage);
        return;
    }
    // Before the second question nothing is graded, so Exit ends the program at once.
    if (state_.currentQuestion < 2) {
        endProgram();
        return;
    }
    // From question 2 on, the first press shows the grade and a second press ends the program.
    ++state_.exitPressCount;
    if (state_.exitPressCount > 1) {
        endProgram();
        return;
    }
    showGradeScreen();
}

void MainWindow::showGradeScreen()
{
    // Stopping the timer freezes the clock labels on the grade screen.
    timer_->stop();
    // Exit and the three reference buttons stay visible, so the next Exit press can end the
    // program.
    for (int b : {2, 4, 8})
        button(b)->hide();
    for (int l : {3, 15, 8, 16, 19})
        label(l)->hide();
    for (int b = 1; b <= quiz::kQuestionCount; ++b)
        slots_[static_cast<std::size_t>(b)]->hide();
    for (QLineEdit* box : texts_)
        box->hide();
    // Label 7 is cleared rather than hidden, and label 1, the task line, is reused for the grade.
    for (int l : {2, 17, 7})
        label(l)->clear();
    // 1000, 3000 twips give 67, 200 pixels.
    label(1)->move(px(layout::kGradeLeft), px(layout::kGradeTop));
    // The grade depends on how far the pupil got (currentQuestion) and on the error count.
    label(1)->setText(fromUtf8(quiz::gradeText(quiz::grade(state_.currentQuestion, state_.errorCount))));
    platform::announce(*this, label(1)->text());
}

void MainWindow::refuse(std::string_view message)
{
    // The box runs its own event loop; clock ticks that fall due meanwhile wait for the
    // handler to end and then all count, so the clock loses no second.
    ++messageDepth_;
    // Nested refusals raise the depth again; only the outermost one, on its return to depth 0,
    // replays the ticks.
    showAttention(this, message);
    --messageDepth_;
    // Three seconds spent in the box queue three ticks, which are replayed here, so the clock
    // advances by three at once.
    for (; pendingTicks_ > 0 && messageDepth_ == 0; --pendingTicks_)
        onTick();
}

void MainWindow::onTick()
{
    // Ticks that arrive while a box is open are counted, not shown.
    if (messageDepth_ > 0) {
        ++pendingTicks_;
        return;
    }
    // clock_ keeps the elapsed time; the labels show its minutes and seconds as plain numbers.
    clock_.tick();
    label(11)->setNum(clock_.minutes());
    label(13)->setNum(clock_.seconds());
}

void MainWindow::endProgram()
{
    // Every window of the program closes at once, then the event loop ends.
    referenceWindows_.closeAll();
    close();
    QCoreApplication::quit();
}
