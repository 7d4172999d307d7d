// The reference buttons of the main window, and how the program ends: Exit closes every
// window at once; the close box of the main window leaves open reference windows running.
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "window_driver.h"

using reference::ReferenceKind;

namespace {

constexpr ReferenceKind kKinds[] = {ReferenceKind::Operations, ReferenceKind::Example, ReferenceKind::Priority};

// Runs the event loop with `steps` spaced 100 ms apart; returns exec's result, or -1
// when the loop had not ended 10 s after the last step.
int runEventLoop(const std::vector<std::function<void()>>& steps)
{
    std::vector<std::unique_ptr<QTimer>> timers;
    int delay = 50;
    for (const auto& step : steps) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, step);
        timer->start(delay);
        delay += 100;
        timers.push_back(std::move(timer));
    }
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    safety.start(delay + 10000);
    return QApplication::exec();
}

}  // namespace

class ProgramLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowCarriesTheIcon()
    {
        // The icon is given once the first window has shown its first frame, so that
        // drawing it never keeps the window from appearing. This test runs first: no
        // window has been shown before it.
        QVERIFY(QApplication::windowIcon().isNull());
        WindowDriver d;
        QTRY_VERIFY(!d.window().windowIcon().isNull());
        d.click(5);
        QWidget* reference = d.window().referenceWindows().window(ReferenceKind::Operations);
        for (QWidget* w : {static_cast<QWidget*>(&d.window()), reference}) {
            QVERIFY(!w->windowIcon().isNull());
            QVERIFY(w->windowIcon().availableSizes().contains(QSize(48, 48)));
        }
        d.window().referenceWindows().closeAll();
    }

    void referenceButtonsWorkInEveryState()
    {
        WindowDriver d;
        auto openAll = [&] {
            for (int command : {5, 6, 7})
                QVERIFY(d.click(command).empty());
            for (ReferenceKind kind : kKinds)
                QVERIFY(d.window().referenceWindows().window(kind) &&
                        d.window().referenceWindows().window(kind)->isVisible());
        };
        openAll();
        QCOMPARE(d.window().referenceWindows().window(ReferenceKind::Example)->objectName(), QStringLiteral("Form3"));

        // The test goes on in the main window meanwhile.
        d.click(1);
        d.typeCorrectAnswer();
        d.click(2);
        QCOMPARE(d.label(2)->text(), QStringLiteral("Правильно"));
        QWidget* operations = d.window().referenceWindows().window(ReferenceKind::Operations);
        d.click(5);
        QCOMPARE(d.window().referenceWindows().window(ReferenceKind::Operations), operations);
        d.click(4);
        d.typeCorrectAnswer();
        d.click(2);

        // And on the grade screen.
        d.window().referenceWindows().closeAll();
        QVERIFY(d.click(3).empty());
        QVERIFY(d.label(1)->text().startsWith(QStringLiteral("Ваша оценка: ")));
        openAll();
        d.window().referenceWindows().closeAll();
    }

    void exitClosesEveryWindowAndEndsTheProgram()
    {
        WindowDriver d;
        std::array<QPointer<QWidget>, 3> references;
        const int result = runEventLoop({
            [&] {
                for (int command : {5, 6, 7})
                    d.click(command);
                for (std::size_t i = 0; i < 3; ++i)
                    references[i] = d.window().referenceWindows().window(kKinds[i]);
                d.click(1);
                d.typeCorrectAnswer();
                d.click(2);
                d.click(4);
                d.typeCorrectAnswer();
                d.click(2);
                d.click(3);  // grade screen
            },
            [&] { d.click(3); },  // ends the program
        });
        QCOMPARE(result, 0);
        QVERIFY(!d.window().isVisible());
        for (const auto& reference : references)
            QVERIFY(reference.isNull() || !reference->isVisible());
    }

    void closeBoxLeavesReferenceWindowsRunning()
    {
        WindowDriver d;
        QPointer<QWidget> example;
        bool stillRunning = false;
        const int result = runEventLoop({
            [&] {
                d.click(1);
                d.click(6);
                example = d.window().referenceWindows().window(ReferenceKind::Example);
                d.window().close();  // the close box: no handler, no grade
            },
            [&] { stillRunning = example && example->isVisible(); },
            [&] { example->close(); },
        });
        QVERIFY2(stillRunning, "the program ended with a reference window still open");
        QCOMPARE(result, 0);
        QCOMPARE(d.state().exitPressCount, 0);
        QCOMPARE(d.state().currentQuestion, 1);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    ProgramLifetimeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_lifetime.moc"
