// Random use of the real main window: long seeded sequences of what a class of pupils
// does to it, with the rules of the quiz checked after every event.
#include <QTest>

#include "app/startup.h"
#include "random_pupil.h"

namespace {

constexpr int kSequences = 200;
constexpr int kEvents = 400;
constexpr std::uint64_t kFirstSeed = 1;
constexpr int kFaultsShown = 3;

QString report(std::uint64_t seed, const random_use::SequenceOutcome& outcome)
{
    return QStringLiteral(
               "seed %1: %2\n  question order: %3\n  replay: soak_random_use --replay %1 %4\n  last events:\n    %5")
        .arg(seed)
        .arg(outcome.fault, outcome.order)
        .arg(kEvents)
        .arg(outcome.recent.join(QStringLiteral("\n    ")));
}

}  // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { random_use::quietenOffscreenNotices(); }

    void randomUseKeepsTheRules()
    {
        random_use::Coverage total;
        QStringList faults;
        for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSequences && faults.size() < kFaultsShown; ++seed) {
            const random_use::SequenceOutcome outcome = random_use::runSequence(seed, kEvents);
            total.add(outcome.coverage);
            if (!outcome.fault.isEmpty())
                faults << report(seed, outcome);
        }
        qInfo().noquote() << total.describe();
        // The reports go out line by line: a failure message of QtTest is cut short.
        for (const QString& fault : faults)
            for (const QString& line : fault.split(QLatin1Char('\n')))
                qInfo().noquote() << line;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("a rule was broken, first: ") +
                                              faults.value(0).section(QLatin1Char('\n'), 0, 0)));

        // The sequences went through every corner of the quiz, not just its first screen.
        const std::pair<const char*, long long> corners[] = {
            {"Space or Enter on a button", total.keyPresses},
            {"a text of 100 000 characters", total.longTexts},
            {"the not-started message", total.notStartedMessages},
            {"the unchecked-question message", total.uncheckedMessages},
            {"the empty-answer message", total.emptyAnswerMessages},
            {"a right answer", total.correctAnswers},
            {"a wrong answer", total.wrongAnswers},
            {"a right draft", total.draftVerdictsRight},
            {"a wrong draft", total.draftVerdictsWrong},
            {"the last question", total.lastQuestionsReached},
            {"the grade screen", total.gradeScreens},
            {"the end of the program", total.programEnds},
            {"a reference window closed", total.referenceCloses},
        };
        for (const auto& [corner, count] : corners)
            QVERIFY2(count > 0, corner);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    RandomUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_random_use.moc"
