// A button that is hidden, or out of use (Next from question 22 on), must not run its
// handler by any route a pupil or an assistive tool has: the mouse, Space and Enter, and
// the accessible "Press" action that screen readers and switch access use.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "app/startup.h"
#include "window_driver.h"

namespace {

constexpr int kResult = 8;

// What any handler would change: the test's state, every label's text (but the running
// clock's), which controls are shown and where, and the cells.
QStringList snapshot(WindowDriver& d)
{
    const quiz::TestState& s = d.state();
    QStringList seen{QStringLiteral("state %1 %2 %3 %4 %5")
                         .arg(s.started)
                         .arg(s.currentQuestion)
                         .arg(s.checkedCount)
                         .arg(s.errorCount)
                         .arg(s.exitPressCount)};
    QString order;
    for (auto b : s.order)
        order += QString::number(b) + QLatin1Char(' ');
    seen << order;
    const auto children = d.window().findChildren<QWidget*>();
    for (QWidget* w : children) {
        QString line = QStringLiteral("%1 %2 %3,%4").arg(w->objectName()).arg(w->isVisible()).arg(w->x()).arg(w->y());
        const bool clock = w->objectName() == QLatin1String("Label11") || w->objectName() == QLatin1String("Label13");
        if (auto* label = qobject_cast<QLabel*>(w); label && !clock)
            line += QLatin1Char(' ') + label->text();
        if (auto* box = qobject_cast<QLineEdit*>(w))
            line += QLatin1Char(' ') + box->text();
        seen << line;
    }
    seen << QStringLiteral("window %1").arg(d.window().isVisible());
    return seen;
}

QAccessibleActionInterface* actionsOf(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->actionInterface() : nullptr;
}

// Tries every route on `button` and fails the test if the window changed or a message
// box came up.
void tryToPress(WindowDriver& d, QPushButton* button, const char* where)
{
    const QString context = QStringLiteral("%1 %2").arg(button->objectName(), QString::fromLatin1(where));
    const QStringList before = snapshot(d);

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
    QVERIFY2(node, qPrintable(context));
    if (!button->isVisible())
        QVERIFY2(node->state().invisible, qPrintable(context + QStringLiteral(": not reported invisible")));
    QAccessibleActionInterface* actions = node->actionInterface();
    QVERIFY2(actions, qPrintable(context));
    QVERIFY2(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(context + QStringLiteral(" offers: ") + actions->actionNames().join(QLatin1Char(','))));

    const std::vector<SeenMessage> seen = d.answeringMessages([&] {
        // Asked regardless of what it offers; the press is an animated click that ends later.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::qWait(50);
    });
    if (!seen.empty())
        QFAIL(qPrintable(context + QStringLiteral(": message \"") + seen.front().text + '"'));
    const QStringList after = snapshot(d);
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after.value(i))
            QFAIL(qPrintable(context + QStringLiteral(": \"") + before[i] + QStringLiteral("\" became \"") +
                             after.value(i) + '"'));
}

}  // namespace

class HiddenButtonsTest : public QObject {
    Q_OBJECT

private slots:
    // The route itself works: the accessible Press of a shown button runs its handler.
    void pressActionWorksOnShownButtons()
    {
        WindowDriver d;
        QAccessibleActionInterface* start = actionsOf(d.button(1));
        QVERIFY(start);
        QVERIFY(start->actionNames().contains(QAccessibleActionInterface::pressAction()));
        start->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(d.state().started);
        QCOMPARE(d.state().currentQuestion, 1);

        QAccessibleActionInterface* draft = actionsOf(d.button(8));
        d.label(17)->clear();
        draft->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(d.label(17)->text(), QStringLiteral("Ошибка"));
    }

    void startStaysUnpressableDuringTheTest()
    {
        WindowDriver d;
        d.click(1);
        tryToPress(d, d.button(1), "on question 1, unchecked");
        d.typeCorrectAnswer();
        d.click(2);
        tryToPress(d, d.button(1), "on question 1, checked");
    }

    // Through question 22, where Next is out of use, to the grade screen, where Start,
    // Check, Next and the draft check are all hidden.
    void nothingHiddenOrOutOfUseRunsToTheEnd()
    {
        WindowDriver d;
        d.click(1);
        while (d.state().currentQuestion < 22)
            d.answerCorrectlyAndMoveOn();
        QVERIFY(!d.window().rect().intersects(d.button(4)->geometry()));
        tryToPress(d, d.button(4), "on question 22, unchecked");
        tryToPress(d, d.button(1), "on question 22, unchecked");
        d.typeCorrectAnswer();
        d.click(2);
        tryToPress(d, d.button(4), "on question 22, checked");

        d.click(3);
        QVERIFY(d.state().exitPressCount == 1);
        for (int command : {1, 2, 4, 8})
            tryToPress(d, d.button(command), "on the grade screen after question 22");
    }

    void nothingHiddenRunsOnAnEarlyGradeScreen()
    {
        WindowDriver d;
        d.click(1);
        d.answerCorrectlyAndMoveOn();
        d.typeCorrectAnswer();
        d.type(d.cell(kResult, 1), d.cell(kResult, 1)->text() == "1" ? "0" : "1");
        d.click(2);
        // An assistive tool presses the draft check, whose animated click ends only after
        // the pupil's Exit has hidden it: the draft verdict must not appear on the grade screen.
        actionsOf(d.button(8))->doAction(QAccessibleActionInterface::pressAction());
        d.click(3);
        QVERIFY(d.button(8)->isHidden());
        QTest::qWait(300);
        QCOMPARE(d.label(17)->text(), QString());
        QCOMPARE(d.label(1)->text(), QStringLiteral("Ваша оценка: 3"));
        for (int command : {1, 2, 4, 8})
            tryToPress(d, d.button(command), "on the grade screen after question 2");
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    HiddenButtonsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidden_buttons.moc"
