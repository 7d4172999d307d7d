// Random use of the real main window: long seeded sequences of what a class of pupils
// does to it, with the rules of the quiz checked after every event.
#include <QTest>

#include "app/startup.h"
#include "random_pupil.h"

namespace {

constexpr int kSequences = 200;
// The sequences run in blocks, a row each: QtTest's watchdog gives every row its five
// minutes, so it still stops a sequence that hangs, and a slow or busy machine (the
// Windows build under Wine) may take longer than that for all of them together.
constexpr int kSequencesPerBlock = 20;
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

    void randomUseKeepsTheRules_data()
    {
        QTest::addColumn<quint64>("firstSeed");
        for (quint64 first = kFirstSeed; first < kFirstSeed + kSequences; first += kSequencesPerBlock)
            QTest::newRow(qPrintable(QStringLiteral("seeds %1-%2").arg(first).arg(first + kSequencesPerBlock - 1)))
                << first;
    }

    void randomUseKeepsTheRules()
    {
        QFETCH(quint64, firstSeed);
        QStringList faults;
        for (std::uint64_t seed = firstSeed; seed < firstSeed + kSequencesPerBlock && faults.size() < kFaultsShown;
             ++seed) {
            const random_use::SequenceOutcome outcome = random_use::runSequence(seed, kEvents);
            total_.add(outcome.coverage);
            if (!outcome.fault.isEmpty())
                faults << report(seed, outcome);
        }
        // The reports go out line by line: a failure message of QtTest is cut short.
        for (const QString& fault : faults)
            for (const QString& line : fault.split(QLatin1Char('\n')))
                qInfo().noquote() << line;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("a rule was broken, first: ") +
                                              faults.value(0).section(QLatin1Char('\n'), 0, 0)));
    }

    // The sequences went through every corner of the quiz, not just its first screen.
    void sequencesReachEveryCorner()
    {
        qInfo().noquote() << total_.describe();
        const std::pair<const char*, long long> corners[] = {
            {"Space or Enter on a button", total_.keyPresses},
            {"a text of 100 000 characters", total_.longTexts},
            {"the not-started message", total_.notStartedMessages},
            {"the unchecked-question message", total_.uncheckedMessages},
            {"the empty-answer message", total_.emptyAnswerMessages},
            {"a right answer", total_.correctAnswers},
            {"a wrong answer", total_.wrongAnswers},
            {"a right draft", total_.draftVerdictsRight},
            {"a wrong draft", total_.draftVerdictsWrong},
            {"the last question", total_.lastQuestionsReached},
            {"the grade screen", total_.gradeScreens},
            {"the end of the program", total_.programEnds},
            {"a reference window closed", total_.referenceCloses},
        };
        for (const auto& [corner, count] : corners)
            QVERIFY2(count > 0, corner);
    }

private:
    random_use::Coverage total_;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    RandomUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_random_use.moc"
