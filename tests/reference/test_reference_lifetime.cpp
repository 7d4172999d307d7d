// The program ends when its last open window closes, reference windows included:
// closing the main window must not end it while a reference window is still open.
#include "reference/reference_windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using reference::ReferenceKind;

// Runs a real event loop with a plain main window and one reference window, closing them in turn
// on timers to see when QApplication::exec returns.
class ReferenceLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void programEndsWhenLastWindowCloses_data();
    void programEndsWhenLastWindowCloses();
};

void ReferenceLifetimeTest::programEndsWhenLastWindowCloses_data()
{
    QTest::addColumn<bool>("mainWindowFirst");
    QTest::addColumn<int>("kind");
    QTest::newRow("main window first, Form2 last") << true << int(ReferenceKind::Operations);
    QTest::newRow("main window first, Form3 last") << true << int(ReferenceKind::Example);
    QTest::newRow("main window first, Form4 last") << true << int(ReferenceKind::Priority);
    // The reverse order is checked with one kind only.
    QTest::newRow("Form2 first, main window last") << false << int(ReferenceKind::Operations);
}

void ReferenceLifetimeTest::programEndsWhenLastWindowCloses()
{
    QFETCH(bool, mainWindowFirst);
    QFETCH(int, kind);
    // Set explicitly because the test relies on exec ending by itself once the last window closes.
    QGuiApplication::setQuitOnLastWindowClosed(true);

    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("main window"));
    mainWindow.show();
    reference::ReferenceWindows windows;
    windows.show(static_cast<ReferenceKind>(kind));
    // A QPointer, so the checks below see null instead of a dangling pointer if the window is
    // deleted when it closes.
    const QPointer<QWidget> referenceWindow = windows.window(static_cast<ReferenceKind>(kind));
    QVERIFY(referenceWindow);

    const QPointer<QWidget> first = mainWindowFirst ? &mainWindow : referenceWindow.data();
    const QPointer<QWidget> last = mainWindowFirst ? referenceWindow.data() : &mainWindow;
    bool lastStillOpen = false;
    bool timedOut = false;

    QTimer closeFirst;
    closeFirst.setSingleShot(true);
    // The first close at 50 ms comes after exec has started; the second, at 300 ms, runs only if
    // the loop is still going.
    connect(&closeFirst, &QTimer::timeout, [&] { first->close(); });
    QTimer closeLast;
    closeLast.setSingleShot(true);
    connect(&closeLast, &QTimer::timeout, [&] {
        // Reached only if the program did not end with the first window.
        lastStillOpen = last && last->isVisible();
        if (last)
            last->close();
    });
    QTimer safety;
    safety.setSingleShot(true);
    // After 10 s the loop ends with code 1, so a loop that never quits fails the test instead of
    // hanging it.
    connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    closeFirst.start(50);
    closeLast.start(300);
    safety.start(10000);

    // Returns 0 when closing the last window ends the program, and 1 when the safety timer fires.
    const int exitCode = QApplication::exec();

    QVERIFY2(!timedOut, "the event loop went on after every window was closed");
    QCOMPARE(exitCode, 0);
    // Stays false if exec returned after the first close, because the closeLast lambda then never
    // ran.
    QVERIFY2(lastStillOpen, "the program ended while a window was still open");
    QVERIFY(!mainWindow.isVisible());
    QVERIFY(referenceWindow.isNull() || !referenceWindow->isVisible());
}

QTEST_MAIN(ReferenceLifetimeTest)
#include "test_reference_lifetime.moc"
