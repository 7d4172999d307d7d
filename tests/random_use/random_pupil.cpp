/*
 * Drives the main window with a random pupil's clicks, keys, typing, pasting, clock ticks and
 * closing of reference windows, and checks the window against a restated model of the quiz rules.
 * Sequence draws a kind of event by weight and performs it through WindowDriver. Every press runs
 * with its message boxes answered and compared with the message the model predicts, and the model
 * then follows the press. After each counted event, verify compares counters, order, labels, text
 * boxes, buttons, clock, focus and reference windows with the model, and the first fault ends the
 * run. Coverage totals what the runs did, and runSequence makes one Sequence per seed.
 */
#include "random_pupil.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <vector>

#include "main_window/window_driver.h"
#include "quiz/bank.h"

namespace random_use {
namespace {

using reference::ReferenceKind;

// The exact texts the window's messages and labels must show; the trailing spaces are part of the
// expected text and are compared as they stand.
const QString kNotStarted = QStringLiteral("Нажмите кнопку НАЧАТЬ ТЕСТ    ");
const QString kUnchecked = QStringLiteral("Нажмите кнопку ПРОВЕРИТЬ    ");
const QString kEmptyAnswer = QStringLiteral("Введите ответ    ");
const QString kRight = QStringLiteral("Правильно");
const QString kWrong = QStringLiteral("Ошибка");
const QString kDraftRight = QStringLiteral("Верно");
const QString kEchoPrefix = QStringLiteral("Был дан ответ: ");

constexpr int kQuestions = 22;
constexpr int kTexts = 80;
constexpr int kResultColumn = 8;
constexpr int kLongText = 100000;
// Columns of the answer grid as passed to cellNumber: the three variables and the result. The
// draft columns 3..7 lie between them and are handled apart.
constexpr std::array<int, 4> kAnswerColumns{0, 1, 2, kResultColumn};  // A, B, C, Result
constexpr std::array<ReferenceKind, 3> kKinds{ReferenceKind::Operations, ReferenceKind::Example,
                                              ReferenceKind::Priority};
// How many noted event lines recent_ keeps for the outcome; older ones drop off the front.
constexpr int kRecentEvents = 30;
// Where Check stands on the last question: 3200, 6300 twips at 15 twips a pixel.
const QPoint kCheckOnLast(213, 420);

// Text box number of a grid cell, rows counted from 1: column 0 row 1 is Text4, column 1 row 1 is
// Text12, column 8 row 8 is Text75. Text1..Text3 come before the grid and hold the variable
// letters the model fills in.
int cellNumber(int column, int row) { return 4 + 8 * column + row - 1; }

// Takes an explicit length, so the view needs no terminating zero.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A short, printable rendering of any text for the event log.
QString shown(const QString& text)
{
    QString out;
    constexpr qsizetype kShown = 40;
    for (qsizetype i = 0; i < text.size() && i < kShown; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate() || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    // A longer text is cut at 40 characters and followed by its full length, so a 100
    // 000-character paste stays one readable line.
    if (text.size() > kShown)
        out += QStringLiteral("… (%1 chars)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The rules of the quiz, restated: what the window must hold after each event.
struct Model {
    bool started = false;
    // current is the question on screen, 1..22, and 0 before Start; checked is set to current when
    // an answer is judged, so checked < current means the question on screen is still unjudged.
    int current = 0;
    int checked = 0;
    int errors = 0;
    // Exit presses that got past the unchecked guard from question 2 on; the first opens the grade
    // screen, the second ends the program.
    int exitPresses = 0;
    bool judgedOnScreen = false;  // the question on screen has had its answer judged
    bool judgedOnce = false;      // the error count is shown from the first judged press on
    bool gradeScreen = false;
    bool ended = false;
    std::array<int, kQuestions> order{};    // bank numbers by position, as Start drew them
    std::array<QString, kTexts + 1> texts;  // Text1..Text80 by number
    // verdict mirrors Label2, draftVerdict Label17 and echo Label19, as verify compares them.
    QString verdict, draftVerdict, echo;
    bool echoVisible = false;
    // Whether each reference window, in kKinds order, is open: Command5..Command7 open them and
    // closeReference shuts them.
    std::array<bool, 3> referenceOpen{};
    // Ticks the sequence sent itself; verifyClock takes it as the lowest value the clock may show.
    int ticks = 0;

    Model()
    {
        // A and B head the first two variable columns from the start; C is set per question by
        // showQuestion.
        texts[1] = QStringLiteral("A");
        texts[2] = QStringLiteral("B");
    }

    // Goes through the drawn order; before Start current is 0 and the result is 0.
    int bankOnScreen() const { return current >= 1 ? order[static_cast<std::size_t>(current - 1)] : 0; }
    QString& cell(int column, int row) { return texts[static_cast<std::size_t>(cellNumber(column, row))]; }

    // True only when all 32 answer cells, four columns by eight rows, are empty; header and draft
    // cells do not count.
    bool answerEmpty()
    {
        for (int column : kAnswerColumns)
            for (int row = 1; row <= 8; ++row)
                if (!cell(column, row).isEmpty())
                    return false;
        return true;
    }

    bool answerRight()
    {
        // The expected cells come as four columns of eight in kAnswerColumns order, read at c * 8
        // + row - 1. Cells compare as exact strings, so a trailing space or a full-width digit
        // makes the answer wrong.
        const auto expected = quiz::questionBank().expectedAnswerCells(bankOnScreen());
        for (std::size_t c = 0; c < kAnswerColumns.size(); ++c)
            for (int row = 1; row <= 8; ++row)
                if (cell(kAnswerColumns[c], row) != fromView(expected[c * 8 + static_cast<std::size_t>(row - 1)]))
                    return false;
        return true;
    }

    bool draftRight()
    {
        // Only cells whose expected entry holds a value are compared; an empty entry lets any text
        // in that draft cell pass.
        const auto expected = quiz::questionBank().expectedDraftCells(bankOnScreen());
        for (int column = 0; column < 5; ++column)
            for (int row = 1; row <= 8; ++row) {
                const auto& cellExpected = expected[static_cast<std::size_t>(column * 8 + row - 1)];
                if (cellExpected && cell(3 + column, row) != fromView(*cellExpected))
                    return false;
            }
        return true;
    }

    // The message a press of CommandN shows, or an empty text for none.
    QString messageFor(int command)
    {
        // Mirrors the guards of each button: Check warns when not started or when nothing is
        // entered, Exit only when the question is unjudged, Next on both, draft check only when
        // not started. Start and the reference buttons show none.
        switch (command) {
        case 2:
            if (!started)
                return kNotStarted;
            return answerEmpty() ? kEmptyAnswer : QString();
        case 3: return checked < current ? kUnchecked : QString();
        case 4:
            if (!started)
                return kNotStarted;
            return checked < current ? kUnchecked : QString();
        case 8: return started ? QString() : kNotStarted;
        default: return {};
        }
    }

    // True on question 0 or 1 once judged, and from question 2 on only when one Exit press has
    // already counted; press uses it to make such presses rare.
    bool exitEndsProgram() const { return checked == current && (current < 2 || exitPresses >= 1); }

    void showQuestion()
    {
        // Moving to a question clears every text box from Text3 on, leaving A and B, then puts C
        // back for questions with a third variable and marks the question unjudged.
        for (int n = 3; n <= kTexts; ++n)
            texts[static_cast<std::size_t>(n)].clear();
        if (bankOnScreen() != 0 && quiz::questionBank().usesThirdVariable(bankOnScreen()))
            texts[3] = QStringLiteral("C");
        judgedOnScreen = false;
    }

    // Next, from its first guard on; true when it moved on.
    bool next()
    {
        if (!started)
            return false;
        // The verdicts and the echo clear before the unchecked guard, so a Next press that only
        // shows the warning still wipes them.
        verdict.clear();
        draftVerdict.clear();
        echo.clear();
        echoVisible = false;
        if (checked < current)
            return false;
        ++current;
        showQuestion();
        return true;
    }

    void start(const std::array<int, kQuestions>& drawn)
    {
        started = true;
        // Start runs Next's body first, clearing the labels and moving from 0 to 1. The drawn
        // order is known only afterwards, so current is set to 1 again and the question is shown
        // once more with the order in place.
        next();
        order = drawn;
        current = 1;
        showQuestion();
    }

    // Check past its guards; returns whether the press was judged.
    bool check()
    {
        // Nothing is judged before Start, with all answer cells empty, or on a question already
        // judged, so pressing Check again cannot count an error twice.
        if (!started || answerEmpty() || checked == current)
            return false;
        checked = current;
        judgedOnScreen = true;
        judgedOnce = true;
        if (answerRight()) {
            verdict = kRight;
        } else {
            ++errors;
            verdict = kWrong;
        }
        // The echo is the prefix followed by the eight result cells with no separator: cells
        // 0,1,1,0,1,0,0,1 give the prefix then 01101001.
        echo = kEchoPrefix;
        for (int row = 1; row <= 8; ++row)
            echo += cell(kResultColumn, row);
        echoVisible = true;
        return true;
    }

    void exit()
    {
        if (checked < current)
            return;
        if (current < 2) {
            ended = true;
            return;
        }
        // From question 2 on the first press that gets here opens the grade screen and clears the
        // verdicts and echo; the second ends the program.
        if (++exitPresses > 1) {
            ended = true;
            return;
        }
        gradeScreen = true;
        verdict.clear();
        draftVerdict.clear();
        echoVisible = false;
    }

    // The grade from the share of right answers, in whole numbers: the limits 83, 66
    // and 50 per cent belong to the higher band.
    QString gradeText() const
    {
        // Comparing 100 × right with limit × questions keeps to whole numbers: 5 of 6 right gives
        // 500 ≥ 498, grade 5; 2 of 3 gives 200 < 249 but ≥ 198, grade 4; 1 of 2 gives 100 ≥ 100,
        // grade 3.
        const int right = 100 * (current - errors);
        const int grade = right >= 83 * current ? 5 : right >= 66 * current ? 4 : right >= 50 * current ? 3 : 2;
        return QStringLiteral("Ваша оценка: %1").arg(grade);
    }
};

// Kinds of pupil event. Answer, NearAnswer and Draft type whole expected answers through the
// driver, Tick calls the window's tick slot directly, and Idle only lets the event loop run.
enum class Kind {
    Click,
    Space,
    Enter,
    HeldKey,
    Tab,
    Backtab,
    Type,
    Paste,
    Answer,
    NearAnswer,
    Draft,
    Tick,
    CloseReference,
    Idle
};

// How often each kind of event comes: a playful pupil wanders, a diligent one mostly
// answers, checks and moves on.
struct Weighted {
    Kind kind;
    int playful;
    int diligent;
};
// Weights are relative: playful ones sum to 91, so a playful pupil clicks with chance 24/91;
// diligent ones sum to 92.
constexpr std::array<Weighted, 14> kWeights{{
    {Kind::Click, 24, 40},
    {Kind::Space, 5, 3},
    {Kind::Enter, 5, 3},
    {Kind::HeldKey, 2, 1},
    {Kind::Tab, 8, 3},
    {Kind::Backtab, 4, 1},
    {Kind::Type, 20, 5},
    {Kind::Paste, 4, 1},
    {Kind::Answer, 5, 20},
    {Kind::NearAnswer, 3, 6},
    {Kind::Draft, 2, 3},
    {Kind::Tick, 5, 3},
    {Kind::CloseReference, 3, 2},
    {Kind::Idle, 1, 1},
}};
// How often the mouse goes for Command1..Command8.
constexpr std::array<int, 9> kPlayfulButtons{0, 3, 6, 1, 6, 1, 1, 1, 2};
// Index 0 is unused so that indexes are command numbers. Playful weights sum to 21, diligent ones
// to 32, and a diligent pupil never goes for Command6 or Command7.
constexpr std::array<int, 9> kDiligentButtons{0, 4, 12, 1, 12, 1, 0, 0, 2};
// Exit that would finish the test is pressed only now and then, so that sequences spend
// their events on the questions; on the grade screen, where little is left to do, sooner.
constexpr int kGradeOneIn = 6;
// Each value n means one press in n goes through: an Exit that would end the program once in 60
// draws, one that opens the grade screen once in 6, one on the grade screen once in 8.
constexpr int kEndOneIn = 60;
constexpr int kEndFromGradeOneIn = 8;
// One pasted text in this many is 100 000 characters long.
constexpr int kLongOneIn = 150;

// Pieces of what pupils type: digits, near-digits, spaces, letters and other scripts.
const std::array<QString, 34> kTypedPieces{
    QStringLiteral("0"),      QStringLiteral("1"),      QStringLiteral("0"),  QStringLiteral("1"),
    QStringLiteral(" "),      QStringLiteral("01"),     QStringLiteral("10"), QStringLiteral("1 "),
    QStringLiteral(" 0"),     QStringLiteral("  "),     QStringLiteral("О"),  QStringLiteral("о"),
    QStringLiteral("І"),      QStringLiteral("l"),      QStringLiteral("I"),  QStringLiteral("O"),
    QStringLiteral("ноль"),   QStringLiteral("один"),   QStringLiteral("１"), QStringLiteral("٠"),
    QStringLiteral("½"),      QStringLiteral("¹"),      QStringLiteral("😀"),  QStringLiteral("\u00a0"),
    QStringLiteral("\u200b"), QStringLiteral("+1"),     QStringLiteral("-0"), QStringLiteral("1.0"),
    QStringLiteral("A"),      QStringLiteral("C"),      QStringLiteral("¬"),  QStringLiteral("·"),
    QStringLiteral("Ё"),      QStringLiteral("\u202e1")};
// What only a paste brings in: control characters, line breaks, a lone surrogate.
const std::array<QString, 9> kPastedOnly{QStringLiteral("\t"),   QStringLiteral("\n"),     QStringLiteral("1\r\n"),
                                         QString(QChar(0x01)),   QString(QChar(0x7f)),     QString(QChar(0)),
                                         QString(QChar(0xd800)), QStringLiteral("\u2028"), QStringLiteral("0\u0000")};

// One random pupil against the window. Every event goes through press or act so that each message
// box is answered and checked, the model follows each handled press, and verify runs after every
// counted event; the first fault is kept and ends the run.
class Sequence {
public:
    Sequence(std::uint64_t seed, const std::function<void(const QString&)>& trace);
    ~Sequence();
    SequenceOutcome run(int eventCount);

private:
    // A value in 0..n-1 by modulo of the 64-bit generator; n must be positive.
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool oneIn(int n) { return below(n) == 0; }
    template <std::size_t N>
    const QString& anyOf(const std::array<QString, N>& pieces)
    {
        return pieces[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

    Kind pickKind();
    bool perform(Kind kind);
    bool clickButton();
    bool keyOnFocus(Qt::Key key);
    bool holdKey();
    bool moveFocus(bool forward);
    bool typeInto(bool paste);
    bool answer(Kind kind);
    bool tick();
    bool closeReference();
    void idle();

    bool press(int command, const std::function<void()>& action, const QString& how);
    void act(const std::function<void()>& action);
    void pressed(int command);
    std::array<int, kQuestions> drawnOrder() const;
    QLineEdit* randomVisibleCell();
    QString typedText();
    QString pastedText();
    void activateMainWindow();
    void setCellInModel(QLineEdit* box, const QString& text);
    int numberOf(QLineEdit* box) const;
    int numberOf(QWidget* button) const;

    QString verify();
    QString verifyClock();
    void note(const QString& event);
    void fail(const QString& fault);

    WindowDriver d_;
    Model m_;
    std::mt19937_64 rng_;
    bool diligent_;
    std::function<void(const QString&)> trace_;

    std::array<QLineEdit*, kTexts + 1> texts_{};
    std::array<QPushButton*, 9> buttons_{};
    std::array<QLabel*, 20> labels_{};
    std::array<QWidget*, kQuestions + 1> slots_{};  // by bank number
    std::vector<QWidget*> focusCycle_;
    QTimer* timer_ = nullptr;
    // Where Check and Next stood when the sequence began; verify expects them there on every
    // question but the last.
    QPoint checkHome_, nextHome_;
    QString task_, hint_;
    int shownSeconds_ = 0;  // the clock as last seen, in seconds
    // The clock value first seen on the grade screen, -1 until then; it must not change
    // afterwards.
    int frozenSeconds_ = -1;
    // Real time since construction, which bounds how many ticks the live timer may have added on
    // its own.
    QElapsedTimer age_;

    // The last kRecentEvents noted lines, handed out with the outcome.
    std::deque<QString> recent_;
    // Only the first fault is kept; fail ignores later ones and run stops on it.
    QString fault_;
    Coverage coverage_;
};

Sequence::Sequence(std::uint64_t seed, const std::function<void(const QString&)>& trace)
    : rng_(seed), diligent_(seed % 3 == 0), trace_(trace)
{
    for (int n = 1; n <= kTexts; ++n)
        texts_[static_cast<std::size_t>(n)] = d_.text(n);
    for (int n = 1; n <= 8; ++n)
        buttons_[static_cast<std::size_t>(n)] = d_.button(n);
    for (int n = 1; n <= 19; ++n)
        labels_[static_cast<std::size_t>(n)] = d_.label(n);
    // Slots are found by the picture slot name each bank question gives, so slots_ is indexed by
    // bank number; a missing one makes run fail at once.
    for (int b = 1; b <= kQuestions; ++b)
        slots_[static_cast<std::size_t>(b)] = d_.slot(quiz::questionBank().question(b).pictureSlot.data());
    // The focus cycle of the window, written out: Check, Exit, Next, operations, the 80
    // text boxes, Start, example, order, draft check.
    for (int n : {2, 3, 4, 5})
        focusCycle_.push_back(buttons_[static_cast<std::size_t>(n)]);
    for (int n = 1; n <= kTexts; ++n)
        focusCycle_.push_back(texts_[static_cast<std::size_t>(n)]);
    for (int n : {1, 6, 7, 8})
        focusCycle_.push_back(buttons_[static_cast<std::size_t>(n)]);
    // The clock timer is found by name; without it run fails before any event.
    timer_ = d_.window().findChild<QTimer*>(QStringLiteral("Timer1"));
    // Read before any event, so these are the home positions verify compares against.
    checkHome_ = buttons_[2]->pos();
    nextHome_ = buttons_[4]->pos();
    task_ = labels_[1]->text();
    hint_ = labels_[7]->text();
    age_.start();
}

Sequence::~Sequence()
{
    // Reference windows have no owner: close them, and let their deletion run.
    d_.window().referenceWindows().closeAll();
    // Deferred deletions are delivered here instead of being left in the queue, so the closed
    // reference windows are destroyed now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SequenceOutcome Sequence::run(int eventCount)
{
    // A window lacking its timer or any picture slot fails the sequence; the loop then never runs,
    // since fault_ is already set.
    if (!timer_ || std::count(slots_.begin() + 1, slots_.end(), nullptr) > 0)
        fail(QStringLiteral("the window lacks controls the pupil needs"));
    // Stops on the first fault, when the model says the program ended, or after eventCount counted
    // events. An event perform refuses is not counted, so a state where few kinds apply just takes
    // more draws.
    while (fault_.isEmpty() && !m_.ended && coverage_.events < eventCount) {
        if (!perform(pickKind()))
            continue;  // not possible in this state: the pupil does something else
        ++coverage_.events;
        // verify runs only while no fault is recorded, so a message fault raised by the event
        // itself stays the one reported.
        if (fault_.isEmpty())
            fail(verify());
    }
    coverage_.sequences = 1;

    SequenceOutcome outcome;
    outcome.fault = fault_;
    outcome.recent = QStringList(recent_.begin(), recent_.end());
    // The drawn order goes out as bank numbers followed by spaces, all zeros if Start was never
    // pressed.
    for (int b : m_.order)
        outcome.order += QString::number(b) + QLatin1Char(' ');
    outcome.coverage = coverage_;
    return outcome;
}

Kind Sequence::pickKind()
{
    int total = 0;
    for (const Weighted& w : kWeights)
        total += diligent_ ? w.diligent : w.playful;
    // Walks the table subtracting weights: for a playful pupil r of 0..23 picks Click, 24..28
    // Space, 29..33 Enter, and so on down the table.
    int r = below(total);
    for (const Weighted& w : kWeights) {
        const int weight = diligent_ ? w.diligent : w.playful;
        if (r < weight)
            return w.kind;
        r -= weight;
    }
    return Kind::Idle;
}

bool Sequence::perform(Kind kind)
{
    switch (kind) {
    case Kind::Click: return clickButton();
    case Kind::Space: return keyOnFocus(Qt::Key_Space);
    case Kind::Enter: return keyOnFocus(oneIn(2) ? Qt::Key_Return : Qt::Key_Enter);
    case Kind::HeldKey: return holdKey();
    case Kind::Tab: return moveFocus(true);
    case Kind::Backtab: return moveFocus(false);
    case Kind::Type: return typeInto(false);
    case Kind::Paste: return typeInto(true);
    case Kind::Answer:
    case Kind::NearAnswer:
    case Kind::Draft: return answer(kind);
    case Kind::Tick: return tick();
    case Kind::CloseReference: return closeReference();
    // Idle is possible in any state, so it always counts as an event.
    case Kind::Idle: idle(); return true;
    }
    return false;
}

void Sequence::activateMainWindow()
{
    // The pupil's click on the main window brings it back in front of a reference window.
    // Activation is asked of the platform and arrives as an event.
    if (QApplication::activeWindow() != &d_.window()) {
        d_.window().activateWindow();
        // A main window that does not become active within QTest's wait is a fault, but the event
        // still goes ahead.
        if (!QTest::qWaitForWindowActive(&d_.window()))
            fail(QStringLiteral("the main window did not become active"));
    }
}

bool Sequence::clickButton()
{
    const auto& weights = diligent_ ? kDiligentButtons : kPlayfulButtons;
    int total = 0;
    for (int w : weights)
        total += w;
    int r = below(total);
    // The same weighted walk from Command1, index 0 being unused: for a diligent pupil r of 0..3
    // picks Start, 4..15 Check, 16 Exit.
    int command = 1;
    while (r >= weights[static_cast<std::size_t>(command)])
        r -= weights[static_cast<std::size_t>(command++)];
    QPushButton* target = buttons_[static_cast<std::size_t>(command)];
    // The mouse reaches only what is shown inside the window.
    if (!target->isVisible() || !d_.window().rect().contains(target->geometry().center()))
        return false;
    // A hidden button or one moved out of the window refuses the draw; only a reachable one is
    // clicked.
    activateMainWindow();
    return press(
        command, [target] { QTest::mouseClick(target, Qt::LeftButton); }, QStringLiteral("click"));
}

bool Sequence::keyOnFocus(Qt::Key key)
{
    activateMainWindow();
    QWidget* focus = d_.window().focusWidget();
    const QString keyName = key == Qt::Key_Space    ? QStringLiteral("Space")
                            : key == Qt::Key_Return ? QStringLiteral("Return")
                                                    : QStringLiteral("Enter");
    // On a button the key is a press with its expected message; on anything else it is an event
    // that must show no message.
    if (const int command = numberOf(focus)) {
        return press(
            command, [focus, key] { QTest::keyClick(focus, key); }, keyName);
    }
    // For a text box the model follows what the key should do: Space goes in at the cursor or over
    // the selection, Return and Enter leave the text as it is.
    auto* box = qobject_cast<QLineEdit*>(focus);
    QString expected = box ? box->text() : QString();
    if (box && key == Qt::Key_Space) {
        // A space goes in at the cursor, over the selection if there is one.
        if (box->hasSelectedText())
            expected.replace(box->selectionStart(), box->selectedText().size(), QStringLiteral(" "));
        else
            expected.insert(box->cursorPosition(), QLatin1Char(' '));
    }
    note(QStringLiteral("%1 in %2").arg(keyName, focus ? focus->objectName() : QStringLiteral("the window")));
    // With no focus widget the key goes to the window itself.
    act([&] { QTest::keyClick(focus ? focus : &d_.window(), key); });
    if (box)
        setCellInModel(box, expected);
    return true;
}

// A pupil leaning on Space or Enter: the key repeats, as X11 repeats it, and still
// presses the focused button once.
bool Sequence::holdKey()
{
    activateMainWindow();
    QWidget* focus = d_.window().focusWidget();
    const int command = numberOf(focus);
    // Held keys are tried only on a focused button; otherwise the draw is refused and another kind
    // is picked.
    if (!command)
        return false;
    const bool space = oneIn(2);
    const int repeats = 2 + below(10);
    // Auto-repeat is sent as release and press pairs flagged as repeats, between one real press
    // and one real release; press then expects the outcome of a single press, message included.
    const auto action = [focus, space, repeats] {
        const Qt::Key key = space ? Qt::Key_Space : Qt::Key_Return;
        const QString text = space ? QStringLiteral(" ") : QStringLiteral("\r");
        auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
            QApplication::sendEvent(focus, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < repeats; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    };
    return press(command, action,
                 QStringLiteral("%1 held through %2 repeats")
                     .arg(space ? QStringLiteral("Space") : QStringLiteral("Return"))
                     .arg(repeats));
}

bool Sequence::moveFocus(bool forward)
{
    activateMainWindow();
    QWidget* from = d_.window().focusWidget();
    const auto at = std::find(focusCycle_.begin(), focusCycle_.end(), from);
    // No expectation is set when focus starts outside the cycle, such as on no widget at all; then
    // only the key's messages are checked.
    QWidget* expected = nullptr;
    if (at != focusCycle_.end()) {
        const auto count = static_cast<std::ptrdiff_t>(focusCycle_.size());
        // The expected target is the next visible, enabled widget in the cycle, wrapping round.
        // The double modulo keeps a backward index non-negative: from index 0 of 88, step 1 gives
        // (-1 % 88 + 88) % 88 = 87.
        std::ptrdiff_t i = at - focusCycle_.begin();
        for (std::ptrdiff_t step = 1; step < count && !expected; ++step) {
            QWidget* candidate =
                focusCycle_[static_cast<std::size_t>(((forward ? i + step : i - step) % count + count) % count)];
            if (candidate->isVisible() && candidate->isEnabled())
                expected = candidate;
        }
    }
    ++coverage_.focusMoves;
    note(QStringLiteral("%1 from %2")
             .arg(forward ? QStringLiteral("TAB") : QStringLiteral("Shift+TAB"),
                  from ? from->objectName() : QStringLiteral("nowhere")));
    // With no focus widget the key goes to the window.
    QWidget* target = from ? from : &d_.window();
    act([&] {
        QTest::keyClick(target, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    });
    QWidget* now = d_.window().focusWidget();
    if (expected && now != expected)
        fail(QStringLiteral("focus went to %1 instead of %2")
                 .arg(now ? now->objectName() : QStringLiteral("nowhere"), expected->objectName()));
    return true;
}

QLineEdit* Sequence::randomVisibleCell()
{
    // The answer columns draw the pupil's eye more than the headers and drafts.
    QLineEdit* box = oneIn(2) ? texts_[static_cast<std::size_t>(
                                    cellNumber(kAnswerColumns[static_cast<std::size_t>(below(4))], 1 + below(8)))]
                              : texts_[static_cast<std::size_t>(1 + below(kTexts))];
    // Hidden cells, as on the grade screen, refuse the draw.
    return box->isVisible() ? box : nullptr;
}

QString Sequence::typedText()
{
    QString text;
    // Zero to two pieces, so an empty text comes one time in three.
    for (int pieces = below(3); pieces > 0; --pieces)
        text += anyOf(kTypedPieces);
    return text;
}

QString Sequence::pastedText()
{
    // One paste in 150 is 100 000 characters of random 0 and 1 or of typed pieces; left() trims
    // the overshoot of the last piece added.
    if (oneIn(kLongOneIn)) {
        ++coverage_.longTexts;
        QString text;
        text.reserve(kLongText + 8);
        const bool digits = oneIn(2);
        while (text.size() < kLongText)
            text += digits ? (oneIn(2) ? QStringLiteral("0") : QStringLiteral("1")) : anyOf(kTypedPieces);
        return text.left(kLongText);
    }
    QString text = typedText();
    // Half the short pastes get one paste-only piece at a position from 0 to the text's length, so
    // it may lead or trail.
    if (oneIn(2))
        text.insert(below(static_cast<int>(text.size()) + 1), anyOf(kPastedOnly));
    return text;
}

bool Sequence::typeInto(bool paste)
{
    QLineEdit* box = randomVisibleCell();
    if (!box)
        return false;
    // One time in four the text goes after End; otherwise Ctrl+A selects everything and the new
    // text replaces it.
    const bool append = oneIn(4);
    const QString text = paste ? pastedText() : typedText();
    // Built from the model's text of the box, so the model stays the reference for what the cell
    // should hold.
    const QString expected = append ? m_.texts[static_cast<std::size_t>(numberOf(box))] + text : text;
    note(QStringLiteral("%1 %2 %3 %4")
             .arg(paste ? QStringLiteral("paste") : QStringLiteral("type"), shown(text),
                  append ? QStringLiteral("after the text of") : QStringLiteral("over"), box->objectName()));
    activateMainWindow();
    ++(paste ? coverage_.pastedTexts : coverage_.typedTexts);
    act([&] {
        QTest::mouseClick(box, Qt::LeftButton);
        if (append)
            QTest::keyClick(box, Qt::Key_End);
        else
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // An empty replacement types nothing, so Delete clears the selected text.
            if (text.isEmpty() && !append)
                QTest::keyClick(box, Qt::Key_Delete);
            WindowDriver::typeKeys(box, text);
        }
    });
    setCellInModel(box, expected);
    return true;
}

bool Sequence::answer(Kind kind)
{
    // Answers are typed only during the test; before Start or on the grade screen the draw is
    // refused.
    if (!m_.started || m_.gradeScreen)
        return false;
    const quiz::QuestionBank& bank = quiz::questionBank();
    if (kind == Kind::Draft) {
        note(QStringLiteral("types the expected draft"));
        act([this] { d_.typeCorrectDraft(); });
        // Draft cells with no expected value keep the model text they had.
        const auto expected = bank.expectedDraftCells(m_.bankOnScreen());
        for (int column = 0; column < 5; ++column)
            for (int row = 1; row <= 8; ++row)
                if (const auto& text = expected[static_cast<std::size_t>(column * 8 + row - 1)])
                    m_.cell(3 + column, row) = fromView(*text);
        return true;
    }

    const auto expected = bank.expectedAnswerCells(m_.bankOnScreen());
    // A slip: one cell a little off, the way pupils slip.
    QLineEdit* slipped = nullptr;
    QString slip;
    if (kind == Kind::NearAnswer) {
        const std::size_t c = static_cast<std::size_t>(below(4));
        const int row = 1 + below(8);
        slipped = texts_[static_cast<std::size_t>(cellNumber(kAnswerColumns[c], row))];
        static const std::array<QString, 8> slips{QStringLiteral("1 "),     QStringLiteral(" 0"), QStringLiteral("О"),
                                                  QStringLiteral("l"),      QStringLiteral("１"), QStringLiteral("00"),
                                                  QStringLiteral("\u00a0"), QStringLiteral("")};
        const QString right = fromView(expected[c * 8 + static_cast<std::size_t>(row - 1)]);
        // Half the slips come from the list of near misses, such as a trailing space, a look-alike
        // letter, a full-width digit or an empty text; the other half flip the digit, 0 to 1 and
        // anything else to 0.
        slip = oneIn(2) ? anyOf(slips) : right == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        note(QStringLiteral("types the expected answer with %1 in %2").arg(shown(slip), slipped->objectName()));
    } else {
        note(QStringLiteral("types the expected answer"));
    }
    act([&] {
        d_.typeCorrectAnswer();
        if (slipped)
            d_.type(slipped, slip);
    });
    // The model takes the full expected answer first and the slipped cell then overrides it, in
    // the same order as the typing.
    for (std::size_t c = 0; c < kAnswerColumns.size(); ++c)
        for (int row = 1; row <= 8; ++row)
            m_.cell(kAnswerColumns[c], row) = fromView(expected[c * 8 + static_cast<std::size_t>(row - 1)]);
    if (slipped)
        setCellInModel(slipped, slip);
    return true;
}

bool Sequence::tick()
{
    // A stopped timer delivers no tick.
    if (m_.gradeScreen)
        return false;
    // A stopped timer on the grade screen delivers no tick, so none is counted there.
    ++m_.ticks;
    ++coverage_.ticks;
    note(QStringLiteral("clock tick"));
    // Invoking the tick slot by name makes the number of ticks sent exactly known; the live timer
    // may still add its own.
    act([this] { QMetaObject::invokeMethod(&d_.window(), "onTick"); });
    return true;
}

bool Sequence::closeReference()
{
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (m_.referenceOpen[k])
            open.push_back(k);
    if (open.empty())
        return false;
    // Picks one of the windows the model holds open, at random.
    const std::size_t k = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
    QWidget* window = d_.window().referenceWindows().window(kKinds[k]);
    note(QStringLiteral("closes %1")
             .arg(window ? window->objectName() : QStringLiteral("a reference window that is gone")));
    if (window)
        act([window] { window->close(); });  // its close box
    // A reference window that is already gone is still marked closed, and the event counts.
    m_.referenceOpen[k] = false;
    ++coverage_.referenceCloses;
    return true;
}

void Sequence::idle()
{
    // The event loop gets a moment: painting, and deletion of closed windows.
    note(QStringLiteral("idle moment"));
    // Runs queued events and delivers deferred deletions, inside act so that any message this
    // brings is a fault.
    act([] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// Runs an event that must show no message; one that does is answered, so that the
// run goes on, and reported.
void Sequence::act(const std::function<void()>& action)
{
    // The driver answers every message box the action raises and returns them; any at all is a
    // fault here, and the first is named.
    const std::vector<SeenMessage> seen = d_.answeringMessages(action);
    if (!seen.empty())
        fail(QStringLiteral("unexpected message \"%1\"").arg(seen.front().text));
}

bool Sequence::press(int command, const std::function<void()>& action, const QString& how)
{
    // Exit on a judged question would open the grade screen or end the program, so most such draws
    // are refused and only one in kGradeOneIn, kEndOneIn or kEndFromGradeOneIn goes through.
    if (command == 3 && m_.checked == m_.current) {
        const int oneInHowMany = m_.gradeScreen ? kEndFromGradeOneIn : m_.exitEndsProgram() ? kEndOneIn : kGradeOneIn;
        if (!oneIn(oneInHowMany))
            return false;
    }
    QPushButton* button = buttons_[static_cast<std::size_t>(command)];
    // A disabled button's input runs outside the message check, and the model is left unchanged.
    if (!button->isEnabled()) {
        note(QStringLiteral("%1 on the disabled %2").arg(how, button->objectName()));
        action();
        return true;
    }
    // The expected message is worked out before the press, from the state the window is in when
    // pressed.
    const QString message = m_.messageFor(command);
    note(QStringLiteral("%1 on %2").arg(how, button->objectName()));
    if (how == QLatin1String("click"))
        ++coverage_.buttonPresses;
    else
        ++coverage_.keyPresses;
    // No message where none is expected, and exactly the expected Attention message where one is;
    // isAttention also judges its title, icon and button.
    const std::vector<SeenMessage> seen = d_.answeringMessages(action);
    if (message.isEmpty() && !seen.empty())
        fail(QStringLiteral("unexpected message \"%1\"").arg(seen.front().text));
    else if (!message.isEmpty() && !isAttention(seen, message))
        fail(QStringLiteral("expected the one message \"%1\" (title \"Внимание!\", information icon, one OK button), "
                            "saw %2 messages%3")
                 .arg(message)
                 .arg(seen.size())
                 .arg(seen.empty() ? QString()
                                   : QStringLiteral(", the first \"%1\" titled \"%2\"")
                                         .arg(seen.front().text, seen.front().title)));
    // Each comparison adds 1 when true and 0 when false.
    coverage_.notStartedMessages += message == kNotStarted;
    coverage_.uncheckedMessages += message == kUnchecked;
    coverage_.emptyAnswerMessages += message == kEmptyAnswer;
    pressed(command);
    return true;
}

std::array<int, kQuestions> Sequence::drawnOrder() const
{
    std::array<int, kQuestions> order{};
    // Widens the window's stored order to int for the model.
    std::copy(d_.state().order.begin(), d_.state().order.end(), order.begin());
    return order;
}

// The model follows the press the window has just handled.
void Sequence::pressed(int command)
{
    switch (command) {
    case 1: m_.start(drawnOrder()); break;
    case 2:
        if (m_.check())
            ++(m_.verdict == kRight ? coverage_.correctAnswers : coverage_.wrongAnswers);
        break;
    case 3:
        m_.exit();
        // A grade screen counts only on the press that opened it: exitPresses is exactly 1 and the
        // program goes on.
        coverage_.gradeScreens += m_.gradeScreen && m_.exitPresses == 1 && !m_.ended;
        coverage_.programEnds += m_.ended;
        break;
    case 4:
        if (m_.next() && m_.current == kQuestions)
            ++coverage_.lastQuestionsReached;
        break;
    case 5:
    case 6:
    case 7:
        // Commands 5..7 open the reference windows in kKinds order: operations, example, priority.
        m_.referenceOpen[static_cast<std::size_t>(command - 5)] = true;
        ++coverage_.referenceOpens;
        break;
    case 8:
        // Before Start the draft check only warns, so no verdict is set.
        if (m_.started) {
            m_.draftVerdict = m_.draftRight() ? kDraftRight : kWrong;
            ++(m_.draftVerdict == kDraftRight ? coverage_.draftVerdictsRight : coverage_.draftVerdictsWrong);
        }
        break;
    default: break;
    }
}

void Sequence::setCellInModel(QLineEdit* box, const QString& text)
{
    // Widgets that are not one of the 80 text boxes get 0 from numberOf and are ignored.
    if (const int n = numberOf(box))
        m_.texts[static_cast<std::size_t>(n)] = text;
}

int Sequence::numberOf(QLineEdit* box) const
{
    // The search starts at index 1 so the empty slot 0 never matches a null widget; 0 means not
    // found.
    const auto at = std::find(texts_.begin() + 1, texts_.end(), box);
    return at == texts_.end() ? 0 : static_cast<int>(at - texts_.begin());
}

int Sequence::numberOf(QWidget* button) const
{
    // Same as for the text boxes: a null or non-button widget, such as no focus at all, gives 0.
    const auto at = std::find(buttons_.begin() + 1, buttons_.end(), button);
    return at == buttons_.end() ? 0 : static_cast<int>(at - buttons_.begin());
}

QString Sequence::verify()
{
    MainWindow& w = d_.window();
    reference::ReferenceWindows& references = w.referenceWindows();
    // Once the program has ended only windows are checked: the main window and every reference
    // window must be hidden.
    if (m_.ended) {
        if (w.isVisible())
            return QStringLiteral("Exit should have ended the program, but the main window is still open");
        for (ReferenceKind kind : kKinds)
            if (references.window(kind) && references.window(kind)->isVisible())
                return QStringLiteral("Exit ended the program, but %1 is still open")
                    .arg(references.window(kind)->objectName());
        return {};
    }
    if (!w.isVisible())
        return QStringLiteral("the main window closed");

    const quiz::TestState& s = d_.state();
    // The window's counters must match the model exactly.
    if (s.started != m_.started || s.currentQuestion != m_.current || s.checkedCount != m_.checked ||
        s.errorCount != m_.errors || s.exitPressCount != m_.exitPresses)
        return QStringLiteral(
                   "started/question/checked/errors/Exit presses are %1/%2/%3/%4/%5, expected %6/%7/%8/%9/%10")
            .arg(int(s.started))
            .arg(s.currentQuestion)
            .arg(s.checkedCount)
            .arg(s.errorCount)
            .arg(s.exitPressCount)
            .arg(int(m_.started))
            .arg(m_.current)
            .arg(m_.checked)
            .arg(m_.errors)
            .arg(m_.exitPresses);
    // Holds whatever the model says: 0 ≤ checked ≤ question ≤ 22.
    if (!(0 <= s.checkedCount && s.checkedCount <= s.currentQuestion && s.currentQuestion <= kQuestions))
        return QStringLiteral("counts out of order: checked %1, question %2")
            .arg(s.checkedCount)
            .arg(s.currentQuestion);
    // While started, the question on screen counts as checked exactly when its answer was judged
    // since it appeared.
    if (m_.started && (s.checkedCount == s.currentQuestion) != m_.judgedOnScreen)
        return m_.judgedOnScreen
                   ? QStringLiteral("the judged question on screen does not count as checked")
                   : QStringLiteral("the question on screen counts as checked before its answer was judged");
    std::array<bool, kQuestions + 1> seenBank{};
    // Before Start every position must be 0; after it, each position must hold the number Start
    // drew, in 1..22 and each bank number once.
    for (std::size_t i = 0; i < s.order.size(); ++i) {
        const int b = s.order[i];
        if (!m_.started ? b != 0
                        : (b < 1 || b > kQuestions || seenBank[static_cast<std::size_t>(b)] || b != m_.order[i]))
            return QStringLiteral("the question order is not %1 (position %2 holds %3)")
                .arg(m_.started ? QStringLiteral("the permutation of 1..22 drawn at the start")
                                : QStringLiteral("all zeros"))
                .arg(i + 1)
                .arg(b);
        if (b >= 1 && b <= kQuestions)
            seenBank[static_cast<std::size_t>(b)] = true;
    }

    const bool questionShown = m_.started && !m_.gradeScreen;
    for (int b = 1; b <= kQuestions; ++b) {
        const bool visible = slots_[static_cast<std::size_t>(b)]->isVisible();
        // Only the slot of the bank question on screen is visible, and none before Start or on the
        // grade screen.
        if (visible != (questionShown && b == m_.bankOnScreen()))
            return QStringLiteral("picture slot %1 of bank question %2 is %3 while question %4 (bank %5) %6")
                .arg(slots_[static_cast<std::size_t>(b)]->objectName())
                .arg(b)
                .arg(visible ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .arg(m_.current)
                .arg(m_.bankOnScreen())
                .arg(questionShown ? QStringLiteral("is on screen") : QStringLiteral("is not on screen"));
    }

    auto labelIs = [this](int n, const QString& expected) -> QString {
        const QString actual = labels_[static_cast<std::size_t>(n)]->text();
        return actual == expected
                   ? QString()
                   : QStringLiteral("Label%1 shows %2, expected %3").arg(n).arg(shown(actual), shown(expected));
    };
    // Label6 shows the question number once started, Label4 the error count from the first judged
    // press, Label1 the task or the grade, and Label7 the hint except on the grade screen.
    for (const QString& fault :
         {labelIs(6, m_.started ? QString::number(m_.current) : QString()),
          labelIs(4, m_.judgedOnce ? QString::number(m_.errors) : QString()), labelIs(2, m_.verdict),
          labelIs(17, m_.draftVerdict), labelIs(19, m_.echo), labelIs(1, m_.gradeScreen ? m_.gradeText() : task_),
          labelIs(7, m_.gradeScreen ? QString() : hint_)})
        if (!fault.isEmpty())
            return fault;
    if (labels_[19]->isVisible() != m_.echoVisible)
        return QStringLiteral("the answer echo Label19 is %1")
            .arg(m_.echoVisible ? QStringLiteral("hidden") : QStringLiteral("shown"));

    for (int n = 1; n <= kTexts; ++n) {
        const QLineEdit* box = texts_[static_cast<std::size_t>(n)];
        if (box->text() != m_.texts[static_cast<std::size_t>(n)])
            return QStringLiteral("Text%1 holds %2, expected %3")
                .arg(n)
                .arg(shown(box->text()), shown(m_.texts[static_cast<std::size_t>(n)]));
        // Text boxes are shown before Start and during the test, and all hidden on the grade
        // screen.
        if (box->isVisible() == m_.gradeScreen)
            return QStringLiteral("Text%1 is %2")
                .arg(n)
                .arg(m_.gradeScreen ? QStringLiteral("shown on the grade screen") : QStringLiteral("hidden"));
    }

    auto shownAs = [this](int command, bool expected) -> QString {
        return buttons_[static_cast<std::size_t>(command)]->isVisible() == expected
                   ? QString()
                   : QStringLiteral("Command%1 is %2")
                         .arg(command)
                         .arg(expected ? QStringLiteral("hidden") : QStringLiteral("shown"));
    };
    // Start is shown only before Start, Check and draft check hide on the grade screen, and Exit
    // and the reference buttons stay shown.
    for (const QString& fault : {shownAs(1, !m_.started), shownAs(2, !m_.gradeScreen), shownAs(3, true),
                                 shownAs(5, true), shownAs(6, true), shownAs(7, true), shownAs(8, !m_.gradeScreen)})
        if (!fault.isEmpty())
            return fault;
    const bool last = m_.current == kQuestions;
    // On the last question Check must stand at kCheckOnLast, elsewhere at its home position.
    if (!m_.gradeScreen && buttons_[2]->pos() != (last ? kCheckOnLast : checkHome_))
        return QStringLiteral("Check stands at %1, %2").arg(buttons_[2]->x()).arg(buttons_[2]->y());
    QPushButton* next = buttons_[4];
    // Next must be hidden on the grade screen, disabled and outside the window on the last
    // question, and shown, enabled and at home on any other.
    if (m_.gradeScreen ? next->isVisible()
        : last         ? next->isEnabled() || w.rect().intersects(next->geometry())
                       : !next->isVisible() || !next->isEnabled() || next->pos() != nextHome_)
        return QStringLiteral("Next is %1, %2 at %3, %4 on question %5")
            .arg(next->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(next->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
            .arg(next->x())
            .arg(next->y())
            .arg(m_.current);

    // The timer runs exactly while not on the grade screen, before Start included.
    if (timer_->isActive() == m_.gradeScreen)
        return m_.gradeScreen ? QStringLiteral("the clock runs on the grade screen")
                              : QStringLiteral("the clock stopped");
    if (const QString fault = verifyClock(); !fault.isEmpty())
        return fault;

    // Focus may be on no widget, but never on one that is hidden or disabled.
    if (QWidget* focus = w.focusWidget(); focus && (!focus->isVisible() || !focus->isEnabled()))
        return QStringLiteral("the focus is on %1, which is %2")
            .arg(focus->objectName(), focus->isVisible() ? QStringLiteral("out of use") : QStringLiteral("hidden"));

    // Visibility of each reference window must match the model; a deleted one counts as closed.
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        QWidget* window = references.window(kKinds[k]);
        if ((window && window->isVisible()) != m_.referenceOpen[k])
            return QStringLiteral("reference window %1 is %2")
                .arg(k + 2)
                .arg(m_.referenceOpen[k] ? QStringLiteral("closed") : QStringLiteral("open"));
    }
    return {};
}

QString Sequence::verifyClock()
{
    // Label11 holds minutes and Label13 seconds; both empty is allowed only before any tick.
    const QString minutes = labels_[11]->text();
    const QString seconds = labels_[13]->text();
    if (minutes.isEmpty() && seconds.isEmpty()) {
        return m_.ticks == 0 ? QString() : QStringLiteral("the clock is empty after %1 ticks").arg(m_.ticks);
    }
    bool minutesOk = false, secondsOk = false;
    const int m = minutes.toInt(&minutesOk);
    const int s = seconds.toInt(&secondsOk);
    // Both texts must read back the same through QString::number, so "05" or "+5" fails; seconds
    // must be 0..59.
    if (!minutesOk || !secondsOk || QString::number(m) != minutes || QString::number(s) != seconds || m < 0 || s < 0 ||
        s > 59)
        return QStringLiteral("the clock shows %1 : %2").arg(shown(minutes), shown(seconds));
    // Back to seconds: 1 minute 5 seconds gives 65.
    const int value = 60 * m + s;
    // The real timer may add a tick of its own whenever the event loop runs.
    const int most = m_.ticks + static_cast<int>(age_.elapsed() / 1000) + 1;
    // The clock may not go back, may not lag the ticks sent, and may lead them by at most one per
    // real second plus one: after 10 ticks in 3 s it may show 10 to 14.
    if (value < m_.ticks || value > most || value < shownSeconds_)
        return QStringLiteral("the clock shows %1 s after %2 ticks (before: %3 s)")
            .arg(value)
            .arg(m_.ticks)
            .arg(shownSeconds_);
    if (m_.gradeScreen) {
        // The first value seen on the grade screen is kept, and every later check must find the
        // same.
        if (frozenSeconds_ < 0)
            frozenSeconds_ = value;
        if (value != frozenSeconds_)
            return QStringLiteral("the clock moved on the grade screen");
    }
    shownSeconds_ = value;
    return {};
}

void Sequence::note(const QString& event)
{
    // Lines carry the number of the event they belong to, one past the events counted so far.
    const QString line = QStringLiteral("%1: %2").arg(coverage_.events + 1).arg(event);
    if (trace_)
        trace_(line);
    recent_.push_back(line);
    if (recent_.size() > kRecentEvents)
        recent_.pop_front();
}

void Sequence::fail(const QString& fault)
{
    // An empty text means no fault and never overwrites one; a later fault never replaces the
    // first.
    if (fault_.isEmpty() && !fault.isEmpty())
        fault_ = fault;
}

// The handler in place before quietenOffscreenNotices, which every other message is passed on to.
QtMessageHandler previousHandler = nullptr;

void dropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Drops only warnings starting with this plugin text; everything else goes to the earlier
    // handler, if there was one.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

void quietenOffscreenNotices()
{
    QtMessageHandler previous = qInstallMessageHandler(dropOffscreenNotices);
    // A second call gets the filter itself back; keeping the earlier handler then stops the filter
    // from passing messages to itself.
    if (previous != dropOffscreenNotices)
        previousHandler = previous;
}

void Coverage::add(const Coverage& o)
{
    // Sums every counter of another run into this one, sequences included, to total many runs.
    events += o.events;
    sequences += o.sequences;
    buttonPresses += o.buttonPresses;
    keyPresses += o.keyPresses;
    focusMoves += o.focusMoves;
    typedTexts += o.typedTexts;
    pastedTexts += o.pastedTexts;
    longTexts += o.longTexts;
    ticks += o.ticks;
    notStartedMessages += o.notStartedMessages;
    uncheckedMessages += o.uncheckedMessages;
    emptyAnswerMessages += o.emptyAnswerMessages;
    correctAnswers += o.correctAnswers;
    wrongAnswers += o.wrongAnswers;
    draftVerdictsRight += o.draftVerdictsRight;
    draftVerdictsWrong += o.draftVerdictsWrong;
    lastQuestionsReached += o.lastQuestionsReached;
    gradeScreens += o.gradeScreens;
    programEnds += o.programEnds;
    referenceOpens += o.referenceOpens;
    referenceCloses += o.referenceCloses;
}

QString Coverage::describe() const
{
    // The arguments fill %1..%21 in order; QString::arg reads two-digit markers as one number, so
    // %10..%21 are not taken as %1 or %2 followed by a digit.
    return QStringLiteral(
               "%1 events in %2 sequences: %3 button clicks, %4 Space/Enter presses, %5 TAB moves, "
               "%6 typed and %7 pasted texts (%8 of 100 000 characters), %9 clock ticks; "
               "messages: %10 not started, %11 unchecked, %12 empty answer; "
               "answers %13 right, %14 wrong; drafts %15 right, %16 wrong; "
               "%17 last questions, %18 grade screens, %19 program ends; "
               "reference windows %20 opened, %21 closed")
        .arg(events)
        .arg(sequences)
        .arg(buttonPresses)
        .arg(keyPresses)
        .arg(focusMoves)
        .arg(typedTexts)
        .arg(pastedTexts)
        .arg(longTexts)
        .arg(ticks)
        .arg(notStartedMessages)
        .arg(uncheckedMessages)
        .arg(emptyAnswerMessages)
        .arg(correctAnswers)
        .arg(wrongAnswers)
        .arg(draftVerdictsRight)
        .arg(draftVerdictsWrong)
        .arg(lastQuestionsReached)
        .arg(gradeScreens)
        .arg(programEnds)
        .arg(referenceOpens)
        .arg(referenceCloses);
}

SequenceOutcome runSequence(std::uint64_t seed, int eventCount, const std::function<void(const QString&)>& trace)
{
    // A fresh Sequence per call, built and torn down here. The seed fixes the pupil's own random
    // draws, while the order the window draws at Start is read back from its state.
    Sequence sequence(seed, trace);
    return sequence.run(eventCount);
}

}  // namespace random_use
