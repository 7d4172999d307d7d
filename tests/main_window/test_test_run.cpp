// Judging answers, the draft check, the clock, Exit and the grade screen, and whole
// tests taken with the mouse alone and with the keyboard alone.
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "quiz/bank.h"
#include "window_driver.h"

namespace {

// Tests for the main window, each slot building its own WindowDriver and driving it by clicks,
// typing, key presses or direct calls of the window's onTick slot. A click returns the messages it
// raised, which the tests match with isAttention or require to be empty; verdicts, the error
// count, the echo of the given answer, the clock and the grade are read from numbered labels, and
// counters from d.state(). The two helpers share the result column kResult: one reads it, the
// other spoils its first cell to make an answer wrong.
const QString kNotStarted = QStringLiteral("Нажмите кнопку НАЧАТЬ ТЕСТ    ");
const QString kUnchecked = QStringLiteral("Нажмите кнопку ПРОВЕРИТЬ    ");
const QString kEmptyAnswer = QStringLiteral("Введите ответ    ");
// The answer grid has columns 0 to 8 and rows 1 to 8; the keyboard test shows columns 0, 1, 2 and
// this one carry the answer, while 3 to 7 are draft columns.
constexpr int kResult = 8;

// Joins the eight result cells top to bottom, so cells "0", "1", "1", … give "011…", the string
// the echo label 19 is compared with.
QString resultColumnOf(WindowDriver& d)
{
    QString column;
    for (int row = 1; row <= 8; ++row)
        column += d.cell(kResult, row)->text();
    return column;
}

// Checks the question on screen with a right or a wrong answer, then moves on.
void answerAndMoveOn(WindowDriver& d, bool right)
{
    d.typeCorrectAnswer();
    if (!right)
        d.type(d.cell(kResult, 1), d.cell(kResult, 1)->text() == "1" ? "0" : "1");
    d.click(2);
    // On question 22 Next is not pressed; the mouse test shows it disabled there.
    if (d.state().currentQuestion < 22)
        d.click(4);
}

}  // namespace

class TestRunTest : public QObject {
    Q_OBJECT

private slots:
    void checksRefuseBeforeTheStart()
    {
        WindowDriver d;
        // No question yet (the bank has no question 0 to take an answer from): an arbitrary text in the grid.
        for (int row = 1; row <= 8; ++row)
            d.type(d.cell(kResult, row), QStringLiteral("1"));
        d.type(d.cell(0, 1), QStringLiteral("1"));
        // Check (2) and the draft check (8) both raise only the not-started message, and no
        // verdict, error count or draft verdict appears.
        QVERIFY(isAttention(d.click(2), kNotStarted));
        QVERIFY(isAttention(d.click(8), kNotStarted));
        QVERIFY(d.label(2)->text().isEmpty());
        QVERIFY(d.label(4)->text().isEmpty());
        QVERIFY(d.label(17)->text().isEmpty());
        QCOMPARE(d.state().checkedCount, 0);
    }

    void emptyAnswerIsRefused()
    {
        WindowDriver d;
        d.click(1);
        d.typeCorrectDraft();  // drafts and headers do not count as an answer
        d.type(d.text(76), QStringLiteral("¬B"));
        // The draft and text 76 are filled, yet Check still finds the answer empty and counts
        // nothing.
        QVERIFY(isAttention(d.click(2), kEmptyAnswer));
        QCOMPARE(d.state().checkedCount, 0);
        QVERIFY(d.label(2)->text().isEmpty());
        QVERIFY(d.label(4)->text().isEmpty());
        QVERIFY(!d.label(19)->isVisible());

        // A single space is an answer (a wrong one).
        d.type(d.cell(2, 8), QStringLiteral(" "));
        QVERIFY(d.click(2).empty());
        QCOMPARE(d.label(2)->text(), QStringLiteral("Ошибка"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
    }

    void judgedOnceWithEchoAndErrorCount()
    {
        WindowDriver d;
        d.click(1);
        d.typeCorrectAnswer();
        const QString given = resultColumnOf(d);
        d.type(d.cell(kResult, 1), d.cell(kResult, 1)->text() + " ");  // "0 " or "1 " is wrong
        QVERIFY(d.click(2).empty());
        QCOMPARE(d.label(2)->text(), QStringLiteral("Ошибка"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
        QVERIFY(d.label(19)->isVisible());
        // The echo keeps the typed space, e.g. a column "01101001" given with "0 " in its first
        // cell echoes as "Был дан ответ: 0 1101001".
        QCOMPARE(d.label(19)->text(), "Был дан ответ: " + given.left(1) + " " + given.mid(1));

        // Corrected: a second press changes nothing and says nothing.
        d.typeCorrectAnswer();
        QVERIFY(d.click(2).empty());
        QCOMPARE(d.label(2)->text(), QStringLiteral("Ошибка"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
        QCOMPARE(d.label(19)->text(), "Был дан ответ: " + given.left(1) + " " + given.mid(1));
        // A second Check on the corrected answer leaves errorCount at 1, so each question is
        // judged only once.
        QCOMPARE(d.state().errorCount, 1);

        // Emptied: the empty-answer message again, nothing else.
        for (int c : {0, 1, 2, kResult})
            for (int row = 1; row <= 8; ++row)
                d.cell(c, row)->clear();
        QVERIFY(isAttention(d.click(2), kEmptyAnswer));
        // The refusal leaves checkedCount at the one question already judged.
        QCOMPARE(d.state().checkedCount, 1);

        // Next: verdicts cleared, a correct answer leaves the count at 1.
        QVERIFY(d.click(4).empty());
        QVERIFY(d.label(2)->text().isEmpty());
        QVERIFY(!d.label(19)->isVisible());
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
        d.typeCorrectAnswer();
        d.click(2);
        QCOMPARE(d.label(2)->text(), QStringLiteral("Правильно"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("1"));
        // With nothing extra typed the echo is the result column exactly.
        QCOMPARE(d.label(19)->text(), "Был дан ответ: " + resultColumnOf(d));
        d.click(4);
        // Question 2 answered wrongly brings the error count from 1 to 2.
        answerAndMoveOn(d, false);
        QCOMPARE(d.label(4)->text(), QStringLiteral("2"));
    }

    void firstCorrectAnswerShowsZeroErrors()
    {
        WindowDriver d;
        d.click(1);
        d.typeCorrectAnswer();
        d.click(2);
        QCOMPARE(d.label(2)->text(), QStringLiteral("Правильно"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("0"));
    }

    void draftCheckAdvisesOnly()
    {
        WindowDriver d;
        d.click(1);
        QVERIFY(d.click(8).empty());
        QCOMPARE(d.label(17)->text(), QStringLiteral("Ошибка"));  // an empty draft never passes
        d.typeCorrectDraft();
        // Whatever text 77 holds, the draft still passes, so the draft check does not read it.
        d.type(d.text(77), QStringLiteral("что угодно"));
        QVERIFY(d.click(8).empty());
        QCOMPARE(d.label(17)->text(), QStringLiteral("Верно"));
        // One space added to draft cell (3, 1) is enough to make the draft fail.
        d.type(d.cell(3, 1), d.cell(3, 1)->text() + " ");
        d.click(8);
        QCOMPARE(d.label(17)->text(), QStringLiteral("Ошибка"));
        // The draft check counts no question and no error and leaves label 4 empty.
        QCOMPARE(d.state().checkedCount, 0);
        QCOMPARE(d.state().errorCount, 0);
        QVERIFY(d.label(4)->text().isEmpty());

        // After the answer is judged the draft check still answers.
        d.typeCorrectAnswer();
        d.click(2);
        d.typeCorrectDraft();
        d.click(8);
        QCOMPARE(d.label(17)->text(), QStringLiteral("Верно"));
    }

    void clockShowsMinutesAndSeconds()
    {
        WindowDriver d;
        // Each onTick call stands for one second, called by name so that no real time passes.
        auto tick = [&](int times) {
            for (int i = 0; i < times; ++i)
                QMetaObject::invokeMethod(&d.window(), "onTick");
        };
        tick(59);
        QCOMPARE(d.label(11)->text(), QStringLiteral("0"));
        QCOMPARE(d.label(13)->text(), QStringLiteral("59"));
        tick(1);
        QCOMPARE(d.label(11)->text(), QStringLiteral("1"));
        QCOMPARE(d.label(13)->text(), QStringLiteral("0"));
        tick(5);
        QCOMPARE(d.label(13)->text(), QStringLiteral("5"));
        // 3600 ticks in all show 60 minutes and 0 seconds: minutes are not carried into hours.
        tick(3600 - 65);
        QCOMPARE(d.label(11)->text(), QStringLiteral("60"));
        QCOMPARE(d.label(13)->text(), QStringLiteral("0"));
    }

    void clockTicksWaitWhileAMessageIsOpen()
    {
        WindowDriver d;
        QString secondsWhileOpen;
        QTimer tickWhileOpen;
        tickWhileOpen.setSingleShot(true);
        tickWhileOpen.setInterval(0);
        // With interval 0 the timer fires from the message box's own event loop, so the three
        // ticks arrive while the box is still open.
        connect(&tickWhileOpen, &QTimer::timeout, [&] {
            // Ticks fall due while the box is open; the clock does not move yet.
            for (int i = 0; i < 3; ++i)
                QMetaObject::invokeMethod(&d.window(), "onTick");
            secondsWhileOpen = d.label(13)->text();
        });
        const auto seen = d.answeringMessages([&] {
            tickWhileOpen.start();
            QTest::mouseClick(d.button(4), Qt::LeftButton);
        });
        QVERIFY(isAttention(seen, kNotStarted));
        // Label 13 is still empty while the box is open, and shows 3 once the press is over.
        QVERIFY(secondsWhileOpen.isEmpty());
        QCOMPARE(d.label(13)->text(), QStringLiteral("3"));  // none lost once the press has ended
    }

    void clockRunsOnTheRealTimer()
    {
        WindowDriver d;
        // Waits up to 3 seconds for the window's own timer to show one second.
        QTRY_COMPARE_WITH_TIMEOUT(d.label(13)->text(), QStringLiteral("1"), 3000);
        QCOMPARE(d.label(11)->text(), QStringLiteral("0"));
    }

    void exitEndsAtOnceWithNothingToGrade()
    {
        {
            WindowDriver d;
            // Before the start Exit closes the window at once, with no message.
            QVERIFY(d.click(3).empty());
            QVERIFY(!d.window().isVisible());
        }
        {
            WindowDriver d;
            d.click(1);
            // After the start but before any check Exit is refused and not counted in
            // exitPressCount.
            QVERIFY(isAttention(d.click(3), kUnchecked));
            QVERIFY(d.window().isVisible());
            QCOMPARE(d.state().exitPressCount, 0);
            d.typeCorrectAnswer();
            d.click(2);
            // With one question checked Exit closes the window straight away, while
            // gradeAfterQuestions, with two or more, expects a grade screen.
            QVERIFY(d.click(3).empty());
            QVERIFY(!d.window().isVisible());
        }
    }

    void gradeAfterQuestions_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("grade");
        // One error in 2 questions gives 3, in 3 to 5 gives 4, in 6 gives 5, and 2 wrong of 2 give
        // 2.
        QTest::newRow("2 with 1 error") << 2 << 1 << "Ваша оценка: 3";
        QTest::newRow("3 with 1 error") << 3 << 1 << "Ваша оценка: 4";
        QTest::newRow("5 with 1 error") << 5 << 1 << "Ваша оценка: 4";
        QTest::newRow("6 with 1 error") << 6 << 1 << "Ваша оценка: 5";
        QTest::newRow("2 with 2 errors") << 2 << 2 << "Ваша оценка: 2";
    }

    void gradeAfterQuestions()
    {
        QFETCH(int, questions);
        QFETCH(int, errors);
        QFETCH(QString, grade);
        WindowDriver d;
        d.click(1);
        for (int q = 1; q <= questions; ++q) {
            d.typeCorrectAnswer();
            if (q <= errors)
                d.type(d.cell(kResult, 1), QStringLiteral("x"));
            d.click(2);
            if (q < questions)
                d.click(4);
        }
        QVERIFY(d.click(3).empty());
        QCOMPARE(d.label(1)->text(), grade);
        QCOMPARE(d.label(4)->text(), QString::number(errors));
    }

    void wholeTestWithTheMouse()
    {
        WindowDriver d;
        d.click(1);
        // Errors on questions 2, 9, 15: three of 22 still give a 5.
        for (int q = 1; q <= 22; ++q) {
            QCOMPARE(d.state().currentQuestion, q);
            QCOMPARE(d.label(6)->text(), QString::number(q));
            // Exactly one picture slot is shown for each question.
            QCOMPARE(d.visiblePictureSlots().size(), std::size_t{1});
            QCOMPARE(d.text(3)->text(),
                     quiz::questionBank().usesThirdVariable(d.state().bankNumberOnScreen()) ? "C" : "");
            answerAndMoveOn(d, q != 2 && q != 9 && q != 15);
        }
        QCOMPARE(d.state().errorCount, 3);

        // The last question: Next has left the window and is out of use; Check sits in the middle.
        QPushButton* next = d.button(4);
        QCOMPARE(next->pos(), QPoint(933, 667));
        QVERIFY(!next->isEnabled());
        QCOMPARE(d.button(2)->pos(), QPoint(213, 420));
        QCOMPARE(d.button(2)->size(), QSize(201, 33));
        QVERIFY(d.click(4).empty());
        next->setFocus();
        // Next cannot take focus, so neither Space nor Return can press it.
        QVERIFY(!next->hasFocus());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
            QVERIFY(d.answeringMessages([&] { QTest::keyClick(next, key); }).empty());
        QCOMPARE(d.state().currentQuestion, 22);

        QVERIFY(d.click(3).empty());
        QTimer* timer = d.window().findChild<QTimer*>(QStringLiteral("Timer1"));
        // The grade screen stops the timer named Timer1.
        QVERIFY(!timer->isActive());
        QCOMPARE(d.label(1)->text(), QStringLiteral("Ваша оценка: 5"));
        QCOMPARE(d.label(1)->geometry(), QRect(67, 200, 513, 25));
        QCOMPARE(d.state().exitPressCount, 1);
        for (int n = 1; n <= 80; ++n)
            QVERIFY(!d.text(n)->isVisible());
        for (int n : {2, 4, 8})
            QVERIFY(!d.button(n)->isVisible());
        for (int n : {3, 15, 8, 16, 19})
            QVERIFY(!d.label(n)->isVisible());
        for (int n : {2, 17, 7})
            QVERIFY(d.label(n)->text().isEmpty());
        QVERIFY(d.visiblePictureSlots().empty());
        for (int n : {3, 5, 6, 7})
            QVERIFY(d.button(n)->isVisible());
        QCOMPARE(d.label(6)->text(), QStringLiteral("22"));
        QCOMPARE(d.label(4)->text(), QStringLiteral("3"));

        QVERIFY(d.window().isVisible());
        // A second Exit press, on the grade screen, closes the window.
        QVERIFY(d.click(3).empty());
        QVERIFY(!d.window().isVisible());
    }

    void wholeTestWithTheKeyboard()
    {
        WindowDriver d;
        auto focusOn = [](QWidget* target) {
            // Presses Tab from whatever widget has focus, at most 200 times, and reports whether
            // the target was reached; a disabled or unreachable button gives false.
            for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == target;
        };
        auto press = [&](int command, Qt::Key key) {
            if (!focusOn(d.button(command)))
                return std::vector<SeenMessage>{{"focus never reached the button", "", QMessageBox::NoIcon, 0, ""}};
            return d.answeringMessages([&] { QTest::keyClick(QApplication::focusWidget(), key); });
        };

        QVERIFY(press(1, Qt::Key_Return).empty());
        for (int q = 1; q <= 22; ++q) {
            // Type the answer cell by cell, moving with TAB down each column.
            const auto expected = quiz::questionBank().expectedAnswerCells(d.state().bankNumberOnScreen());
            QVERIFY(focusOn(d.cell(0, 1)));
            for (int c = 0; c < 9; ++c) {
                for (int row = 1; row <= 8; ++row) {
                    QLineEdit* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    // Tab must move down each column and on to the top of the next; every cell is
                    // checked as focus reaches it.
                    QCOMPARE(box, d.cell(c, row));
                    // Columns 0 to 2 map to answer columns 0 to 2, column 8 to 3, drafts to -1;
                    // e.g. column 8, row 1 reads expected[3 * 8 + 0] = expected[24].
                    const int answerColumn = c < 3 ? c : c == kResult ? 3 : -1;
                    if (answerColumn >= 0) {
                        const auto digit = expected[static_cast<std::size_t>(answerColumn * 8 + row - 1)];
                        QTest::keyClicks(box, QString::fromUtf8(digit.data(), static_cast<qsizetype>(digit.size())));
                    }
                    QTest::keyClick(box, Qt::Key_Tab);
                }
            }
            // Check is pressed with Space, Next with Enter and Exit with Return, so each key works
            // on the buttons.
            QVERIFY(press(2, Qt::Key_Space).empty());
            QCOMPARE(d.label(2)->text(), QStringLiteral("Правильно"));
            if (q < 22)
                QVERIFY(press(4, Qt::Key_Enter).empty());
        }
        QVERIFY(press(3, Qt::Key_Return).empty());
        QCOMPARE(d.label(1)->text(), QStringLiteral("Ваша оценка: 5"));
        // Space on Exit on the grade screen closes the window.
        QVERIFY(press(3, Qt::Key_Space).empty());
        QVERIFY(!d.window().isVisible());
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // configureApplication runs once on the shared application before any test slot.
    configureApplication(app);
    TestRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_test_run.moc"
