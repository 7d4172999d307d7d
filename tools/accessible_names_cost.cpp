// Measures what naming the main window's controls for assistive technology adds to
// start-up. Each round clears the names and descriptions and sets them again.
// Run it plainly for a desktop without a screen reader, or through
// tests/desktop/with_accessibility_bus.sh for one where a screen reader listens.
// Usage: accessible_names_cost [ROUNDS]
#include "app/accessible_names.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    int qtArgumentCount = 1;
    QApplication app(qtArgumentCount, argv);
    MainWindow window;
    window.show();
    // On X11 the accessibility bridge switches on asynchronously once a screen reader listens.
    if (QGuiApplication::platformName() != u"offscreen")
        (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    QCoreApplication::processEvents();

    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    std::vector<qint64> nanoseconds;
    for (int round = 0; round < rounds; ++round) {
        for (QWidget* control : controls) {
            control->setAccessibleName({});
            control->setAccessibleDescription({});
        }
        QElapsedTimer timer;
        timer.start();
        describeForAssistiveTechnology(&window);
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    // The first round is the one start-up pays: nothing of it is cached yet.
    const qint64 first = nanoseconds.front();
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::printf("%zu controls, screen reader %s, %d rounds: first %.3f ms, median %.3f ms, slowest %.3f ms\n",
                std::size_t(controls.size()), QAccessible::isActive() ? "listening" : "absent", rounds,
                double(first) / 1e6, double(nanoseconds[nanoseconds.size() / 2]) / 1e6,
                double(nanoseconds.back()) / 1e6);
    return 0;
}
