// Each handler of the main window, timed alone on the state a pupil would leave: a shown
// window, a grid filled in, a question on screen. The handlers are private slots and are
// invoked through the meta-object system; the state is prepared so that no guard fires,
// since a message box would wait for a click.

#include "bench_support.h"

#include "app/main_window.h"
#include "quiz/bank.h"
#include "reference/reference_windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

#include <array>
#include <memory>

namespace bench {
namespace {

constexpr int kSamples = 200;
constexpr int kFreshWindowSamples = 40;  // those that need a new window each time
constexpr int kLongCellSamples = 20;
constexpr int kResultColumn = 8;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text of the test that pastes a long text into a cell: 100 000 characters.
QString hundredThousandCharacters()
{
    QString text;
    text.reserve(100000);
    for (int i = 0; i < 1000; ++i)
        text += QChar(u"10"[i % 2]);
    for (int i = 0; i < 99000; ++i)
        text += QChar(u"01 аЯz∨"[i % 7]);
    return text;
}

// One main window, shown and painted, with helpers that bring it into a given state.
class Session {
public:
    Session() { restart(); }

    void restart()
    {
        window_.reset();
        window_ = std::make_unique<MainWindow>();
        for (int n = 1; n <= 80; ++n)
            texts_[static_cast<std::size_t>(n)] = window_->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
        PaintWatcher firstFrame(QStringLiteral("Form1"));
        window_->show();
        firstFrame.wait();
    }

    MainWindow& window() { return *window_; }
    const quiz::TestState& state() const { return window_->testState(); }
    QLineEdit* text(int number) const { return texts_[static_cast<std::size_t>(number)]; }
    QLineEdit* cell(int column, int row) const { return text(4 + 8 * column + row - 1); }
    QLabel* label(int number) const { return window_->findChild<QLabel*>(QStringLiteral("Label%1").arg(number)); }
    QPushButton* button(int number) const
    {
        return window_->findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
    }

    // Runs a handler the way a button press does, directly.
    void invoke(const QMetaMethod& handler) { handler.invoke(window_.get(), Qt::DirectConnection); }

    // Lets the window repaint what the last steps changed, as it would between presses.
    static void settle() { QCoreApplication::processEvents(); }

    // Every cell from Text3 to Text80 filled as a pupil would: the right answer, the
    // right draft where there is one and digits elsewhere, a note in each draft header.
    void fillGrid()
    {
        const int bank = state().bankNumberOnScreen();
        const auto answer = quiz::questionBank().expectedAnswerCells(bank);
        const auto draft = quiz::questionBank().expectedDraftCells(bank);
        const int answerColumns[] = {0, 1, 2, kResultColumn};
        for (std::size_t c = 0; c < 4; ++c)
            for (int row = 1; row <= 8; ++row)
                cell(answerColumns[c], row)->setText(fromUtf8(answer[c * 8 + static_cast<std::size_t>(row - 1)]));
        for (int c = 0; c < 5; ++c)
            for (int row = 1; row <= 8; ++row) {
                const auto& expected = draft[static_cast<std::size_t>(c * 8 + row - 1)];
                cell(3 + c, row)->setText(expected ? fromUtf8(*expected) : QStringLiteral("0"));
            }
        for (int n = 76; n <= 80; ++n)
            text(n)->setText(QStringLiteral("¬A·B"));
        text(3)->setText(QStringLiteral("C"));
        settle();
    }

    // Brings an unchecked question on screen, starting a new test when this one is used
    // up; with `threeVariables` only a question over A, B and C will do.
    void toUncheckedQuestion(bool threeVariables)
    {
        for (;;) {
            const quiz::TestState& s = state();
            if (!s.started) {
                invoke(handler("onStart()"));
            } else if (!s.questionOnScreenChecked()) {
                if (!threeVariables || quiz::questionBank().usesThirdVariable(s.bankNumberOnScreen()))
                    return;
                fillGrid();
                invoke(handler("onCheck()"));
            } else if (s.currentQuestion == quiz::kQuestionCount) {
                restart();
            } else {
                invoke(handler("onNext()"));
            }
        }
    }

    static QMetaMethod handler(const char* signature)
    {
        const QMetaObject& meta = MainWindow::staticMetaObject;
        const int index = meta.indexOfSlot(signature);
        if (index < 0)
            fail(std::string("no handler ") + signature);
        return meta.method(index);
    }

private:
    std::unique_ptr<MainWindow> window_;
    std::array<QLineEdit*, 81> texts_{};
};

std::unique_ptr<Session>& openSession()
{
    static std::unique_ptr<Session> session;
    return session;
}

Session& session()
{
    std::unique_ptr<Session>& open = openSession();
    if (!open)
        open = std::make_unique<Session>();
    return *open;
}

void requireNoMessage(bool quiet, const char* handler)
{
    if (!quiet)
        fail(std::string("the state would make ") + handler + " show a message");
}

void start(benchmark::State& state)
{
    const QMetaMethod onStart = Session::handler("onStart()");
    Session& s = session();
    for (auto _ : state) {
        s.restart();
        requireNoMessage(!s.state().started, "Start");
        state.SetIterationTime(secondsOf([&] { s.invoke(onStart); }));
        Session::settle();
    }
}

void next(benchmark::State& state)
{
    const QMetaMethod onNext = Session::handler("onNext()");
    const QMetaMethod onCheck = Session::handler("onCheck()");
    Session& s = session();
    for (auto _ : state) {
        s.toUncheckedQuestion(false);
        if (s.state().currentQuestion == quiz::kQuestionCount) {
            s.restart();
            s.toUncheckedQuestion(false);
        }
        s.fillGrid();
        s.invoke(onCheck);
        Session::settle();
        requireNoMessage(s.state().questionOnScreenChecked(), "Next");
        state.SetIterationTime(secondsOf([&] { s.invoke(onNext); }));
        Session::settle();
    }
}

// An unchecked question over three variables with its whole grid filled in; with
// `longResult`, row 3 of the result holds that text instead.
void toFullAnswer(Session& s, const QString* longResult)
{
    s.toUncheckedQuestion(true);
    s.fillGrid();
    if (longResult) {
        s.cell(kResultColumn, 3)->setText(*longResult);
        Session::settle();
    }
    // Started, unchecked, a filled grid: Check judges and shows no message.
    requireNoMessage(s.state().started && !s.state().questionOnScreenChecked(), "Check");
}

// Check on a full answer over three variables; with `longCell`, row 3 of the result
// holds 100 000 characters.
void check(benchmark::State& state, bool longCell)
{
    const QMetaMethod onCheck = Session::handler("onCheck()");
    const QString longText = hundredThousandCharacters();
    Session& s = session();
    for (auto _ : state) {
        toFullAnswer(s, longCell ? &longText : nullptr);
        state.SetIterationTime(secondsOf([&] { s.invoke(onCheck); }));
        Session::settle();
    }
}

// The frame that shows the echo of the given result after Check.
void echoFrame(benchmark::State& state, bool longCell)
{
    const QMetaMethod onCheck = Session::handler("onCheck()");
    const QString longText = hundredThousandCharacters();
    Session& s = session();
    for (auto _ : state) {
        toFullAnswer(s, longCell ? &longText : nullptr);
        s.invoke(onCheck);
        QLabel* echo = s.label(19);
        state.SetIterationTime(secondsOf([&] { echo->repaint(); }));
        Session::settle();
    }
}

void draftCheck(benchmark::State& state)
{
    const QMetaMethod onDraftCheck = Session::handler("onDraftCheck()");
    Session& s = session();
    s.toUncheckedQuestion(true);
    s.fillGrid();
    QLabel* verdict = s.label(17);
    for (auto _ : state) {
        verdict->clear();  // so that the verdict is written anew each time
        Session::settle();
        requireNoMessage(s.state().started, "the draft check");
        state.SetIterationTime(secondsOf([&] { s.invoke(onDraftCheck); }));
    }
    Session::settle();
}

void tick(benchmark::State& state)
{
    const QMetaMethod onTick = Session::handler("onTick()");
    Session& s = session();
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] { s.invoke(onTick); }));
        Session::settle();
    }
}

void gradeScreen(benchmark::State& state)
{
    const QMetaMethod onExit = Session::handler("onExit()");
    const QMetaMethod onCheck = Session::handler("onCheck()");
    const QMetaMethod onNext = Session::handler("onNext()");
    Session& s = session();
    for (auto _ : state) {
        // Two questions answered: Exit turns the window into the grade screen.
        s.restart();
        s.toUncheckedQuestion(false);
        s.fillGrid();
        s.invoke(onCheck);
        s.invoke(onNext);
        s.fillGrid();
        s.invoke(onCheck);
        Session::settle();
        requireNoMessage(s.state().questionOnScreenChecked() && s.state().currentQuestion == 2, "Exit");
        state.SetIterationTime(secondsOf([&] { s.invoke(onExit); }));
        Session::settle();
    }
    s.restart();
}

// A press of a reference button: the handler alone, and until the window it opens has
// painted its first frame. The picture is drawn at the first opening only and kept.
void openReference(benchmark::State& state, int command, reference::ReferenceKind kind, const char* windowName)
{
    Session& s = session();
    QPushButton* button = s.button(command);
    for (auto _ : state) {
        s.window().referenceWindows().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Session::settle();
        if (s.window().referenceWindows().window(kind))
            fail("a reference window stayed open");
        PaintWatcher firstFrame(QString::fromLatin1(windowName));
        const Clock::time_point pressed = Clock::now();
        button->click();
        const Clock::time_point handled = Clock::now();
        firstFrame.wait();
        const Clock::time_point painted = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(handled - pressed).count());
        state.counters["to_frame_us"] = std::chrono::duration<double, std::micro>(painted - pressed).count();
    }
    s.window().referenceWindows().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void closeHandlerSession()
{
    openSession().reset();
}

void registerHandlerBenchmarks()
{
    sampled(benchmark::RegisterBenchmark("handler/start", start), kFreshWindowSamples);
    sampled(benchmark::RegisterBenchmark("handler/next", next), kSamples);
    sampled(benchmark::RegisterBenchmark("handler/check_3_variables", check, false), kSamples);
    sampled(benchmark::RegisterBenchmark("handler/check_100000_char_cell", check, true), kLongCellSamples);
    sampled(benchmark::RegisterBenchmark("handler/draft_check", draftCheck), kSamples);
    sampled(benchmark::RegisterBenchmark("handler/tick", tick), kSamples);
    sampled(benchmark::RegisterBenchmark("handler/grade_screen", gradeScreen), kFreshWindowSamples);
    sampled(benchmark::RegisterBenchmark("handler/open_operations", openReference, 5,
                                         reference::ReferenceKind::Operations, "Form2"),
            kFreshWindowSamples);
    sampled(benchmark::RegisterBenchmark("handler/open_example", openReference, 6,
                                         reference::ReferenceKind::Example, "Form3"),
            kFreshWindowSamples);
    sampled(benchmark::RegisterBenchmark("handler/open_priority", openReference, 7,
                                         reference::ReferenceKind::Priority, "Form4"),
            kFreshWindowSamples);
    sampled(benchmark::RegisterBenchmark("frame/echo_after_check", echoFrame, false), kSamples);
    sampled(benchmark::RegisterBenchmark("frame/echo_after_check_100000_char_cell", echoFrame, true), kLongCellSamples);

    for (const char* name : {"handler/start", "handler/next", "handler/check_100000_char_cell", "handler/tick",
                             "handler/grade_screen",
                             "handler/open_operations", "handler/open_example",
                             "handler/open_priority"})
        addTarget({name, "", 1000, "us: under 1 ms"});
    for (const char* name : {"handler/check_3_variables", "handler/draft_check"})
        addTarget({name, "", 100, "us: under 0.1 ms"});
}

}  // namespace bench
