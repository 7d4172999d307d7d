// Times the quiz against the floor Qt itself sets: start-up to the first frame beside a
// bare Qt window, every handler on a realistic state, the pictures and peak memory.
// Prints the median of each benchmark and then the targets, met or missed.
//
//     build/bin/truth-tables-bench [--benchmark_filter=REGEX] [Google Benchmark options]

#include "bench_support.h"

#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

QtMessageHandler qtMessages = nullptr;

// The offscreen platform cannot raise a window and says so at every reference window.
void dropRaiseNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != QLatin1String("This plugin does not support raise()"))
        qtMessages(type, context, message);
}

template <class... Values>
std::string format(const char* pattern, Values... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::vector<Target>& targets()
{
    static std::vector<Target> all;
    return all;
}

// One line per benchmark with the median of its samples (the time each sample took by
// the steady clock, not the CPU time of the set-up around it), then the targets. A file
// reporter (--benchmark_out) still gets every aggregate.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                PrintRunData(run);
                medians_.emplace(run.run_name.function_name, run);
            }
        }
    }

    void Finalize() override
    {
        std::ostream& out = GetOutputStream();
        out << "\nTargets (medians):\n";
        for (const Target& target : targets()) {
            const auto found = medians_.find(target.benchmark);
            if (found == medians_.end())
                continue;
            const Run& run = found->second;
            const auto counter = run.counters.find(target.counter);
            const double value = target.counter.empty() ? run.GetAdjustedRealTime()
                                 : counter != run.counters.end() ? counter->second.value
                                                                 : -1;
            const std::string what = target.counter.empty() ? target.benchmark : target.benchmark + " " + target.counter;
            out << format("  %-6s %-46s %10.3f  %s\n", value >= 0 && value <= target.limit ? "met" : "MISSED",
                          what.c_str(), value, target.wording.c_str());
        }
    }

protected:
    void PrintHeader(const Run&) override
    {
        GetOutputStream() << format("%-46s %12s %8s  %s\n", "benchmark (median)", "time", "samples", "counters (medians)");
    }

    void PrintRunData(const Run& run) override
    {
        if (!printed_header_) {
            PrintHeader(run);
            printed_header_ = true;
        }
        std::string line = format("%-46s %9.3f %-2s %8lld ", run.run_name.function_name.c_str(),
                                  run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit),
                                  static_cast<long long>(run.iterations));
        for (const auto& [name, counter] : run.counters)
            line += format(" %s=%.4g", name.c_str(), counter.value);
        GetOutputStream() << line << "\n";
    }

private:
    std::map<std::string, Run> medians_;
};

}  // namespace

benchmark::internal::Benchmark* sampled(benchmark::internal::Benchmark* benchmark, int samples,
                                        benchmark::TimeUnit unit)
{
    return benchmark->UseManualTime()->Iterations(1)->Repetitions(samples)->ReportAggregatesOnly(true)->Unit(unit);
}

PaintWatcher::PaintWatcher(QString windowName) : windowName_(std::move(windowName))
{
    QCoreApplication::instance()->installEventFilter(this);
}

void PaintWatcher::wait()
{
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
    // The window is painted first and its controls after it in the same pass, so the
    // frame is complete when the processEvents() that delivered the paint returns.
    while (!painted_) {
        if (Clock::now() > giveUp)
            fail("no paint of " + windowName_.toStdString());
        QCoreApplication::processEvents();
    }
}

bool PaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        watched->objectName() == windowName_)
        painted_ = true;
    return false;
}

void fail(const std::string& message)
{
    std::fprintf(stderr, "truth-tables-bench: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

void addTarget(Target target)
{
    targets().push_back(std::move(target));
}

}  // namespace bench

int main(int argc, char* argv[])
{
    // The figures inside this process are taken on the offscreen platform, and so are those
    // of the start-up programs that inherit the setting; the X11 rounds set their own.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgumentCount = 1;
    QApplication app(qtArgumentCount, argv);
    configureApplication(app);
    bench::qtMessages = qInstallMessageHandler(bench::dropRaiseNotes);

    bench::registerStartupBenchmarks();
    bench::registerHandlerBenchmarks();
    bench::registerPictureBenchmarks();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printStartupSpread();
    bench::closeHandlerSession();
    return EXIT_SUCCESS;
}
