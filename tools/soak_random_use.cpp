// A long soak of random use of the real main window: seeded sequences one after another
// until the given number of events, then the figures.
//
//   soak_random_use [--events N] [--length L] [--first-seed S]
//   soak_random_use --replay SEED LENGTH     one sequence, every event printed
//
// Seeds count up from S (by default the time of day), so each fault printed can be replayed.
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "random_use/random_pupil.h"

namespace {

// This also serves as the per-event callback in replay mode, which prints every event.
void printLine(const QString& line) { std::printf("%s\n", qPrintable(line)); }

int usage()
{
    std::fprintf(stderr,
                 "usage: soak_random_use [--events N] [--length L] [--first-seed S]\n"
                 "       soak_random_use --replay SEED LENGTH\n");
    return 2;
}

// The fault line carries the exact replay command, with the same seed and length, followed by the
// question order and the recent events.
void printFault(std::uint64_t seed, int length, const random_use::SequenceOutcome& outcome)
{
    printLine(QStringLiteral("FAULT seed %1 (replay: soak_random_use --replay %1 %2): %3")
                  .arg(seed)
                  .arg(length)
                  .arg(outcome.fault));
    printLine(QStringLiteral("  question order: %1").arg(outcome.order));
    for (const QString& event : outcome.recent)
        printLine(QStringLiteral("  ") + event);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Offscreen is the default, but a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    random_use::quietenOffscreenNotices();

    const QStringList args = QCoreApplication::arguments().mid(1);
    // Replay mode takes exactly three arguments; any other count falls through to the option
    // parsing below.
    if (args.size() == 3 && args[0] == QLatin1String("--replay")) {
        // These conversions are unchecked, so text that is not a number gives 0.
        const std::uint64_t seed = args[1].toULongLong();
        const int length = args[2].toInt();
        const random_use::SequenceOutcome outcome = random_use::runSequence(seed, length, printLine);
        if (!outcome.fault.isEmpty()) {
            printFault(seed, length, outcome);
            return 1;
        }
        printLine(QStringLiteral("no fault; question order: %1").arg(outcome.order));
        return 0;
    }

    long long events = 100000;
    int length = 1000;
    // The default first seed is the number of seconds since the epoch, so runs started at
    // different times use different seeds.
    auto firstSeed = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // Options come in pairs; an option with no value left leads to the usage message.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        bool ok = false;
        if (args[i] == QLatin1String("--events"))
            events = args[i + 1].toLongLong(&ok);
        else if (args[i] == QLatin1String("--length"))
            length = args[i + 1].toInt(&ok);
        else if (args[i] == QLatin1String("--first-seed"))
            firstSeed = args[i + 1].toULongLong(&ok);
        // ok stays false for an unknown option, so that also leads to usage. The limits are
        // checked after each pair, so a zero or negative count is refused.
        if (!ok || events < 1 || length < 1)
            return usage();
    }

    printLine(QStringLiteral("soak: %1 events in sequences of up to %2, seeds from %3")
                  .arg(events)
                  .arg(length)
                  .arg(firstSeed));
    QElapsedTimer clock;
    clock.start();
    random_use::Coverage total;
    int faults = 0;
    // Seeds rise by one per sequence, which makes each printed seed replayable on its own.
    for (std::uint64_t seed = firstSeed; total.events < events; ++seed) {
        // The last sequence is cut short to the events left: when sequences run their full length,
        // --events 2500 --length 1000 gives 1000, 1000 and 500.
        const int left = static_cast<int>(std::min<long long>(length, events - total.events));
        const random_use::SequenceOutcome outcome = random_use::runSequence(seed, left);
        // Coverage is summed over all sequences, and the loop condition reads its event count.
        total.add(outcome.coverage);
        if (!outcome.fault.isEmpty()) {
            ++faults;
            printFault(seed, left, outcome);
        }
    }
    // The throughput divides by this figure, which is measured over the sequences only.
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    printLine(QStringLiteral("events: %1").arg(total.events));
    printLine(QStringLiteral("sequences: %1").arg(total.sequences));
    printLine(QStringLiteral("elapsed: %1 s (%2 events/s)")
                  .arg(seconds, 0, 'f', 1)
                  .arg(static_cast<double>(total.events) / seconds, 0, 'f', 0));
    printLine(QStringLiteral("faults: %1").arg(faults));
    printLine(QStringLiteral("coverage: ") + total.describe());
    // Any fault makes the exit code 1, even though all the figures are printed.
    return faults == 0 ? 0 : 1;
}
