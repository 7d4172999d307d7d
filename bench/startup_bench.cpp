// Start-up as the pupil feels it: whole processes from their start to the first painted
// frame, the quiz beside a bare Qt window of the same size with one label (the floor for
// any window that shows text) and beside that window empty, run in rotating rounds, on
// the offscreen platform and on an X server (Xvfb, with a D-Bus session as on a desktop);
// and, inside this process, the cost of building and showing the main window.

#include "bench_support.h"
#include "virtual_display.h"

#include "app/main_window.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

extern char** environ;

namespace bench {
namespace {

constexpr int kRounds = 61;
constexpr int kWarmUpRounds = 2;  // the first runs also load the libraries from disk
constexpr int kInProcessSamples = 40;

struct FirstFrame {
    double milliseconds;  // from just before the process was spawned
    double megabytes;     // peak resident memory at that moment, MiB
};

std::string siblingProgram(const char* name)
{
    return QCoreApplication::applicationDirPath().toStdString() + "/" + name;
}

// Runs one start-up program, which prints the time of its first frame and its peak
// resident memory, and waits for it to end.
FirstFrame runToFirstFrame(const std::string& program, char* const* environment)
{
    int output[2];
    if (pipe(output) != 0)
        fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    // Qt's start-up notes would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    const Clock::time_point spawned = Clock::now();
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawnError != 0)
        fail("cannot start " + program);

    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);

    long long frameNanoseconds = 0;
    long peakKilobytes = 0;
    std::istringstream fields(text);
    if (!(fields >> frameNanoseconds >> peakKilobytes) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(program + " did not report its first frame");
    const auto spawnedNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(spawned.time_since_epoch()).count();
    return {static_cast<double>(frameNanoseconds - spawnedNanoseconds) / 1e6, static_cast<double>(peakKilobytes) / 1024};
}

// The quiz and its two floors, in this order everywhere below.
constexpr std::array<const char*, 3> kPrograms{"truth-tables-first-frame", "bare-qt-text-first-frame",
                                               "bare-qt-first-frame"};
constexpr std::array<const char*, 3> kProgramNames{"the quiz", "one label", "empty window"};

// Every round's figures per platform, for the spread printed after the run.
using Samples = std::map<std::string, std::vector<double>>;
std::map<std::string, Samples>& samplesByPlatform()
{
    static std::map<std::string, Samples> all;
    return all;
}

// The environment the start-up programs run in on `platform`, or null if it cannot run
// there (`whyNot` says why).
char* const* environmentFor(const std::string& platform, std::string& whyNot)
{
    if (platform == "offscreen")
        return environ;  // main() chose offscreen for this process and all it starts
    static std::unique_ptr<VirtualDisplay> display;  // started only if the X11 rounds run
    static std::vector<char*> entries;
    if (!display) {
        display = std::make_unique<VirtualDisplay>();
        for (const std::string& entry : display->environment())
            entries.push_back(const_cast<char*>(entry.c_str()));
        entries.push_back(nullptr);
    }
    whyNot = display->error();
    return display->running() ? entries.data() : nullptr;
}

void startupRounds(benchmark::State& state, const std::string& platform)
{
    std::string whyNot;
    char* const* environment = environmentFor(platform, whyNot);
    if (!environment) {
        static bool said = false;  // once, not at every round
        if (!std::exchange(said, true))
            std::fprintf(stderr, "truth-tables-bench: start-up on %s skipped: %s\n", platform.c_str(), whyNot.c_str());
        state.SkipWithError(whyNot.c_str());
        for (auto _ : state) {
        }
        return;
    }
    static std::map<std::string, int> rounds;
    int& round = rounds[platform];
    std::array<std::string, 3> programs;
    for (std::size_t i = 0; i < programs.size(); ++i)
        programs[i] = siblingProgram(kPrograms[i]);
    if (round == 0)
        for (int i = 0; i < kWarmUpRounds; ++i)
            for (const std::string& program : programs)
                runToFirstFrame(program, environment);
    Samples& samples = samplesByPlatform()[platform];
    for (auto _ : state) {
        // Each round starts with another program, so that none always finds the caches warmer.
        std::array<FirstFrame, 3> frames{};
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t which = (static_cast<std::size_t>(round) + i) % programs.size();
            frames[which] = runToFirstFrame(programs[which], environment);
        }
        ++round;
        const auto& [quiz, text, bare] = frames;
        state.SetIterationTime(quiz.milliseconds / 1e3);
        const std::map<std::string, double> figures{
            {"quiz_ms", quiz.milliseconds},
            {"text_ms", text.milliseconds},
            {"bare_ms", bare.milliseconds},
            {"ratio_to_text", quiz.milliseconds / text.milliseconds},
            {"ratio_to_bare", quiz.milliseconds / bare.milliseconds},
            {"quiz_MiB", quiz.megabytes},
            {"MiB_over_text", quiz.megabytes - text.megabytes},
            {"MiB_over_bare", quiz.megabytes - bare.megabytes},
        };
        for (const auto& [name, value] : figures) {
            state.counters[name] = value;
            samples[name].push_back(value);
        }
    }
}

void constructForm1(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window;
        state.SetIterationTime(secondsOf([&] { window = std::make_unique<MainWindow>(); }));
    }
}

void constructAndShowForm1(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window;
        PaintWatcher firstFrame(QStringLiteral("Form1"));
        state.SetIterationTime(secondsOf([&] {
            window = std::make_unique<MainWindow>();
            window->show();
            firstFrame.wait();
        }));
    }
}

}  // namespace

void registerStartupBenchmarks()
{
    for (const char* platform : {"offscreen", "xcb"}) {
        const std::string name = std::string("startup/first_frame/") + platform;
        sampled(benchmark::RegisterBenchmark(name.c_str(), startupRounds, std::string(platform)), kRounds,
                benchmark::kMillisecond);
        addTarget({name, "ratio_to_text", 1.3, "x the window with one label: at most 1.3"});
        addTarget({name, "MiB_over_text", 1.5, "MiB above the window with one label: at most 1.5"});
    }
    sampled(benchmark::RegisterBenchmark("startup/form1_construct", constructForm1), kInProcessSamples,
            benchmark::kMillisecond);
    sampled(benchmark::RegisterBenchmark("startup/form1_construct_show_paint", constructAndShowForm1),
            kInProcessSamples, benchmark::kMillisecond);
}

void printStartupSpread()
{
    if (samplesByPlatform().empty())
        return;
    // Quartiles of the rounds: on a shared machine single runs scatter, the middle half less.
    const auto quartiles = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const auto at = [&](double share) {
            return values[static_cast<std::size_t>(share * double(values.size() - 1) + 0.5)];
        };
        return std::array<double, 5>{values.front(), at(0.25), at(0.5), at(0.75), values.back()};
    };
    std::printf("\nStart-up rounds, spread (min  25%%  median  75%%  max):\n");
    for (const auto& platformSamples : samplesByPlatform()) {
        const std::string& platform = platformSamples.first;
        const Samples& samples = platformSamples.second;
        const auto line = [&](const char* label, const std::string& figure, const char* unit) {
            const auto found = samples.find(figure);
            if (found == samples.end() || found->second.empty())
                return;
            const auto q = quartiles(found->second);
            std::printf("  %-10s %-34s %8.3f %8.3f %8.3f %8.3f %8.3f %s\n", platform.c_str(), label, q[0], q[1], q[2],
                        q[3], q[4], unit);
        };
        for (std::size_t i = 0; i < kPrograms.size(); ++i)
            line(kProgramNames[i], std::array{"quiz_ms", "text_ms", "bare_ms"}[i], "ms");
        line("quiz / one label", "ratio_to_text", "");
        line("quiz / empty window", "ratio_to_bare", "");
        line("peak memory over one label", "MiB_over_text", "MiB");
        line("peak memory over empty window", "MiB_over_bare", "MiB");
    }
}

}  // namespace bench
