#pragma once

#include <benchmark/benchmark.h>

#include <QObject>
#include <QString>

#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// Seconds spent in `action`, timed on the steady clock.
template <class Action>
double secondsOf(Action&& action)
{
    const Clock::time_point start = Clock::now();
    action();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every benchmark here times one sample per repetition by hand, so that state can be
// prepared outside the timed part, and is reported by the median of its samples.
benchmark::internal::Benchmark* sampled(benchmark::internal::Benchmark* benchmark, int samples,
                                        benchmark::TimeUnit unit = benchmark::kMicrosecond);

// Waits for the next paint of the top-level window with the given objectName: made
// before the action that should paint it, then wait() processes events until the
// window and its controls have been painted.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QString windowName);
    void wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString windowName_;
    bool painted_ = false;
};

// Stops the run with a message: the benchmark's own set-up went wrong.
[[noreturn]] void fail(const std::string& message);

// A limit for a median, checked in the summary at the end of the run.
struct Target {
    std::string benchmark;  // as registered
    std::string counter;    // empty: the median time, in the benchmark's time unit
    double limit;
    std::string wording;
};
void addTarget(Target target);

void registerStartupBenchmarks();
// The quartiles of every start-up round, after the run.
void printStartupSpread();
void registerHandlerBenchmarks();
// Closes the window the handler benchmarks share; widgets must go before the application.
void closeHandlerSession();
void registerPictureBenchmarks();

}  // namespace bench
