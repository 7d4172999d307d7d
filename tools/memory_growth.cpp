// Resident memory before and after repeated use: (a) each reference window opened,
// painted and closed 1 000 times, (b) 100 whole tests of 22 questions through the quiz
// core. Prints the growth of each; exits with 1 when one grows by 1 MB or more.
// Meaningful in a build without sanitizers: AddressSanitizer keeps freed memory aside.
#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "app/startup.h"
#include "quiz/bank.h"
#include "quiz/checks.h"
#include "quiz/grade.h"
#include "quiz/shuffle.h"
#include "quiz/test_state.h"
#include "reference/reference_windows.h"

namespace {

constexpr long kLimitKb = 1024;

// The offscreen platform says for every window that it cannot raise it; nothing to report.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// VmRSS from /proc/self/status, in kB; -1 when it cannot be read.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Counts the paint events of top-level windows, to show that every opening was drawn.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            ++paints;
        return false;
    }
    long paints = 0;
};

void openAndCloseReferenceWindows(int rounds)
{
    using reference::ReferenceKind;
    reference::ReferenceWindows windows;
    for (int round = 0; round < rounds; ++round)
        for (ReferenceKind kind : {ReferenceKind::Operations, ReferenceKind::Example, ReferenceKind::Priority}) {
            windows.show(kind);
            QCoreApplication::processEvents();  // shown and painted
            windows.window(kind)->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// Whole tests through the core: every question answered (every third one wrongly), its
// draft checked, the order drawn anew each time, the grade at the end.
int runWholeTests(int tests)
{
    const quiz::QuestionBank& bank = quiz::questionBank();
    int grades = 0;
    for (int t = 0; t < tests; ++t) {
        quiz::TestState state;
        state.started = true;
        quiz::advanceQuestion(state);
        quiz::shuffleOrder(state, quiz::timeSeededSource());
        for (int q = 1; q <= quiz::kQuestionCount; ++q) {
            const auto expected = bank.expectedAnswerCells(state.bankNumberOnScreen());
            quiz::AnswerCells answer;
            for (std::size_t i = 0; i < answer.size(); ++i)
                answer[i] = std::string(expected[i]);
            if (q % 3 == 0)
                answer[24] = "1 ";
            quiz::DraftCells draft;
            const auto steps = bank.expectedDraftCells(state.bankNumberOnScreen());
            for (std::size_t i = 0; i < draft.size(); ++i)
                draft[i] = steps[i] ? std::string(*steps[i]) : std::string("0");
            quiz::checkDraft(state, bank, draft);
            quiz::checkAnswer(state, bank, answer);
            if (q < quiz::kQuestionCount)
                quiz::advanceQuestion(state);
        }
        grades += static_cast<int>(quiz::gradeText(quiz::grade(state.currentQuestion, state.errorCount)).size());
    }
    return grades;
}

// Runs `work` once to warm up what is loaded once per program (fonts, image codecs),
// then measures the resident memory around the real run.
bool measure(const char* what, const std::function<void(int)>& work, int warmUp, int rounds)
{
    const long start = residentKb();
    work(warmUp);
    const long before = residentKb();
    work(rounds);
    const long after = residentKb();
    const long growth = after - before;
    std::printf("%s: %ld kB at the start, %ld kB after a warm-up of %d, %ld kB after %d more: growth %ld kB (%s)\n",
                what, start, before, warmUp, after, rounds, growth, growth < kLimitKb ? "under 1 MB" : "1 MB or more");
    return before >= 0 && after >= 0 && growth < kLimitKb;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    qInstallMessageHandler(dropOffscreenNotices);

    PaintCounter counter;
    app.installEventFilter(&counter);
    volatile int sink = 0;
    const bool references =
        measure("reference windows opened and closed, each", openAndCloseReferenceWindows, 10, 1000);
    const bool core = measure(
        "whole tests of 22 questions through the core", [&](int n) { sink = sink + runWholeTests(n); }, 1, 100);
    std::printf("reference windows painted %ld times\n", counter.paints);
    return references && core ? 0 : 1;
}
