// Start-up as the pupil feels it: whole processes from their start to the first painted
// frame, the quiz beside a bare Qt window and beside that window with one label (the
// floor for any text), run in rotating rounds; and, inside this process, the cost of
// building and showing the main window.

#include "bench_support.h"

#include "app/main_window.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <sstream>

extern char** environ;

namespace bench {
namespace {

constexpr int kRounds = 40;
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
FirstFrame runToFirstFrame(const std::string& program)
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
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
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

void startupRounds(benchmark::State& state)
{
    // The quiz, the empty Qt window and the Qt window with one label.
    static const std::array<std::string, 3> programs{siblingProgram("truth-tables-first-frame"),
                                                      siblingProgram("bare-qt-first-frame"),
                                                      siblingProgram("bare-qt-text-first-frame")};
    static int round = 0;
    if (round == 0)
        for (int i = 0; i < kWarmUpRounds; ++i)
            for (const std::string& program : programs)
                runToFirstFrame(program);
    for (auto _ : state) {
        // Each round starts with another program, so that none always finds the caches warmer.
        std::array<FirstFrame, 3> frames{};
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t which = (static_cast<std::size_t>(round) + i) % programs.size();
            frames[which] = runToFirstFrame(programs[which]);
        }
        ++round;
        const auto& [quiz, bare, text] = frames;
        state.SetIterationTime(quiz.milliseconds / 1e3);
        state.counters["quiz_ms"] = quiz.milliseconds;
        state.counters["bare_ms"] = bare.milliseconds;
        state.counters["text_ms"] = text.milliseconds;
        state.counters["ratio"] = quiz.milliseconds / bare.milliseconds;
        state.counters["ratio_to_text"] = quiz.milliseconds / text.milliseconds;
        state.counters["quiz_MiB"] = quiz.megabytes;
        state.counters["bare_MiB"] = bare.megabytes;
        state.counters["text_MiB"] = text.megabytes;
        state.counters["extra_MiB"] = quiz.megabytes - bare.megabytes;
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
    sampled(benchmark::RegisterBenchmark("startup/process_to_first_frame", startupRounds), kRounds,
            benchmark::kMillisecond);
    sampled(benchmark::RegisterBenchmark("startup/form1_construct", constructForm1), kInProcessSamples,
            benchmark::kMillisecond);
    sampled(benchmark::RegisterBenchmark("startup/form1_construct_show_paint", constructAndShowForm1),
            kInProcessSamples, benchmark::kMillisecond);

    addTarget({"startup/process_to_first_frame", "ratio", 1.4, "x bare Qt: at most 1.4, aim 1.2"});
    addTarget({"startup/process_to_first_frame", "extra_MiB", 5, "MiB above bare Qt: at most 5"});
}

}  // namespace bench
