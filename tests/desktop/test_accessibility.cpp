// The windows as a screen reader sees them: every control is read through the
// accessibility interfaces that Qt hands to assistive technology, found by walking
// the tree from the main window, not through the widgets themselves.
// Qt sends accessibility events only while a bridge to assistive technology is active,
// which the offscreen platform lacks: test_accessibility_announcements runs the
// announcement checks on X11 with the AT-SPI bus switched on.

#include "app/main_window.h"
#include "platform/qt_compat.h"
#include "quiz/bank.h"
#include "reference/reference_windows.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using reference::ReferenceKind;

namespace {

// Every accessible object below `root`, by the object name of its widget.
std::map<QString, QAccessibleInterface*> accessibleTree(QWidget* root)
{
    std::map<QString, QAccessibleInterface*> found;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(root)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->object())
                found[child->object()->objectName()] = child;
            pending.push_back(child);
        }
    }
    return found;
}

// A shown main window and its controls. No step used here opens a message box.
class Quiz {
public:
    Quiz() : window_(std::make_unique<MainWindow>())
    {
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            qWarning("the main window was not shown");
    }

    MainWindow& window() { return *window_; }
    QPushButton* button(int number) const { return control<QPushButton>(u"Command%1"_s.arg(number)); }
    QLabel* label(int number) const { return control<QLabel>(u"Label%1"_s.arg(number)); }
    void press(int number) { button(number)->click(); }

    void setResultCell(int row, const QString& text)
    {
        control<QLineEdit>(u"Text%1"_s.arg(4 + 8 * 8 + row - 1))->setText(text);
    }

    // Writes the bank's answer for the question on screen into A, B, C and Result.
    void fillInAnswer()
    {
        const auto expected = quiz::questionBank().expectedAnswerCells(window_->testState().bankNumberOnScreen());
        const int columns[] = {0, 1, 2, 8};
        for (std::size_t c = 0; c < 4; ++c)
            for (int row = 1; row <= quiz::kRows; ++row) {
                const std::string_view text = expected[c * quiz::kRows + std::size_t(row - 1)];
                control<QLineEdit>(u"Text%1"_s.arg(4 + 8 * columns[c] + row - 1))
                    ->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
            }
    }

private:
    template <typename T>
    T* control(const QString& name) const
    {
        T* found = window_->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    std::unique_ptr<MainWindow> window_;
};

QString nameOf(QAccessibleInterface* node) { return node->text(QAccessible::Name); }
QString descriptionOf(QAccessibleInterface* node) { return node->text(QAccessible::Description); }

// What the update handler has heard: which object, which event; and the texts given to a
// screen reader to say at once, as the program's Qt version gives them.
struct Heard {
    QObject* object;
    QAccessible::Event type;
};
std::vector<Heard> heard;
QStringList announced;
void listen(QAccessibleEvent* event)
{
    heard.push_back({event->object(), event->type()});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        announced << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    // A notification that appears, which Orca reads out; Orca 3.38 also reads one that
    // disappears.
    if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide) {
        QAccessibleInterface* node = event->accessibleInterface();
        if (node && node->role() == QAccessible::Notification)
            announced << node->text(QAccessible::Name);
    }
#endif
}

// The labels whose text the program writes; each must be read by its current text.
constexpr std::array kChangingLabels{1, 2, 4, 6, 11, 13, 17, 19};

// What a pupil does before the announcements are listened to, and while they are.
enum class Step { Start, Tick, Check, DraftCheck, Exit };

// The same for what is said: a pupil's answers, the buttons and a minute of the clock.
// In a namespace of their own, so the table of cases can name them bare (GCC 10 has no
// `using enum`).
namespace acts {
enum Act { RightAnswer, WrongAnswer, LongAnswer, Start, Check, Next, DraftCheck, Exit, Minute };
}
using acts::Act;

// Whether a screen reader would hear the program. On X11 the bridge learns from the
// accessibility bus that one listens; the answer comes asynchronously.
bool screenReaderListens()
{
    if (QGuiApplication::platformName() == u"offscreen")
        return false;
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(ReferenceKind)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program does right after making its application object.
        platform::meetScreenReadersAsQt6Does();
        QAccessible::installUpdateHandler(listen);
    }

    // A screen reader knows each object by its id: a new control given the id of one that
    // is gone would be taken for that one, with its role.
    void idsAreNeverHandedOutTwice()
    {
        QSet<QAccessible::Id> handedOut;
        for (int round = 0; round < 3; ++round) {
            auto label = std::make_unique<QLabel>(u"Нажмите кнопку"_s);
            auto button = std::make_unique<QPushButton>(u"ОК"_s);
            const std::array<QObject*, 2> objects{label.get(), button.get()};
            for (QObject* object : objects) {
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
                QVERIFY(node);
                const QAccessible::Id id = QAccessible::uniqueId(node);
                QVERIFY2(!handedOut.contains(id),
                         qPrintable(u"round %1: id %2 again"_s.arg(round).arg(id)));
                handedOut.insert(id);
            }
        }
    }

    void gridCellsSayTheirColumnAndRow()
    {
        Quiz quiz;
        const auto tree = accessibleTree(&quiz.window());
        const std::array<QString, 9> columns{u"A"_s, u"B"_s, u"C"_s,
                                             u"Черновик 1"_s, u"Черновик 2"_s, u"Черновик 3"_s,
                                             u"Черновик 4"_s, u"Черновик 5"_s, u"Результат"_s};
        std::map<int, QString> expected;  // by TextN
        for (int k = 0; k < 3; ++k)
            expected[k + 1] = u"Заголовок столбца "_s + columns[std::size_t(k)];
        for (int draft = 1; draft <= 5; ++draft)
            expected[75 + draft] = u"Заголовок черновика %1"_s.arg(draft);
        for (int k = 0; k < 9; ++k)
            for (int row = 1; row <= 8; ++row)
                expected[4 + 8 * k + row - 1] = u"%1, строка %2"_s.arg(columns[std::size_t(k)]).arg(row);

        for (const auto& [number, name] : expected) {
            const QString objectName = u"Text%1"_s.arg(number);
            const auto found = tree.find(objectName);
            QVERIFY2(found != tree.end(), qPrintable(objectName + u" is not in the accessibility tree"_s));
            QCOMPARE(found->second->role(), QAccessible::EditableText);
            QCOMPARE(nameOf(found->second), name);
            // Cells and draft headers tell what goes into them.
            if (number > 3)
                QVERIFY2(!descriptionOf(found->second).isEmpty(), qPrintable(objectName));
        }
    }

    void buttonsReadTheirCaptionAndSayWhatTheyDo()
    {
        Quiz quiz;
        const auto tree = accessibleTree(&quiz.window());
        QSet<QString> descriptions;
        for (int number = 1; number <= 8; ++number) {
            const QString objectName = u"Command%1"_s.arg(number);
            const auto found = tree.find(objectName);
            QVERIFY2(found != tree.end(), qPrintable(objectName + u" is not in the accessibility tree"_s));
            QCOMPARE(found->second->role(), QAccessible::Button);
            QCOMPARE(nameOf(found->second), quiz.button(number)->text());
            const QString description = descriptionOf(found->second);
            QVERIFY2(!description.isEmpty(), qPrintable(objectName));
            descriptions.insert(description);
        }
        QCOMPARE(descriptions.size(), 8);  // each button says what it alone does
    }

    void picturesReadTheirExpressionInWords_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("name");
        const std::pair<const char*, const char*> pictures[] = {
            {"Image1", "Выражение: A и не B"},
            {"Image2", "Выражение: (A или не B) и C"},
            {"Image3", "Выражение: (не A или B) и C"},
            {"Image4", "Выражение: не A и (B или не C)"},
            {"Image5", "Выражение: не A или B"},
            {"Image6", "Выражение: (A или не C) и B"},
            {"Image7", "Выражение: не A и B"},
            {"Image8", "Выражение: A или не B"},
            {"Image9", "Выражение: A или не B или C"},
            {"Image10", "Выражение: A и не B или C"},
            {"Image11", "Выражение: A или B и не C"},
            {"Image12", "Выражение: (не A или C) и B"},
            {"Image13", "Выражение: не A и B и C"},
            {"Image14", "Выражение: A или не B или не C"},
            {"Image15", "Выражение: A и (B или не C)"},
            {"Image16", "Выражение: (не A или не B) и (A или B)"},
            {"Image17", "Выражение: (A или B) и не C"},
            {"Image20", "Выражение: A и (не A или B)"},
            {"Image23", "Выражение: (A или B) и C"},
            {"Image24", "Выражение: A и (A или не B)"},
            {"Image25", "Выражение: не A и (A или не B)"},
            {"Image26", "Выражение: не A и (A или B)"},
        };
        for (const auto& [slot, name] : pictures)
            QTest::newRow(slot) << QString::fromLatin1(slot) << QString::fromUtf8(name);
    }

    void picturesReadTheirExpressionInWords()
    {
        QFETCH(QString, slot);
        QFETCH(QString, name);
        Quiz quiz;
        const auto tree = accessibleTree(&quiz.window());
        const auto found = tree.find(slot);
        QVERIFY2(found != tree.end(), qPrintable(slot + u" is not in the accessibility tree"_s));
        QCOMPARE(nameOf(found->second), name);
        QVERIFY(!descriptionOf(found->second).isEmpty());
    }

    void changingLabelsAreReadByTheirText()
    {
        Quiz quiz;
        quiz.press(1);  // Start: the question number gets a text
        const auto tree = accessibleTree(&quiz.window());
        for (const int number : kChangingLabels) {
            QLabel* label = quiz.label(number);
            const auto found = tree.find(label->objectName());
            QVERIFY2(found != tree.end(), qPrintable(label->objectName()));
            // A fixed name would hide the text and silence its changes.
            QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            QCOMPARE(nameOf(found->second), label->text());
            QVERIFY2(!descriptionOf(found->second).isEmpty(), qPrintable(label->objectName()));
        }
        QCOMPARE(nameOf(tree.at(u"Label6"_s)), u"1"_s);
    }

    void labelChangesAreSignalled_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QList<int>>("labels");
        QTest::newRow("start shows the question number") << Step::Start << QList<int>{6};
        QTest::newRow("a minute of the clock") << Step::Tick << QList<int>{11, 13};
        QTest::newRow("the answer is judged") << Step::Check << QList<int>{2, 4, 19};
        QTest::newRow("the draft is judged") << Step::DraftCheck << QList<int>{17};
        QTest::newRow("the grade is shown") << Step::Exit << QList<int>{1};
    }

    void labelChangesAreSignalled()
    {
        QFETCH(Step, step);
        QFETCH(QList<int>, labels);
        if (!screenReaderListens())
            QSKIP("No accessibility bridge is active here; test_accessibility_announcements runs this check");
        Quiz quiz;
        // Bring the window to where the step can run, then listen to the step alone.
        if (step != Step::Start && step != Step::Tick)
            quiz.press(1);
        if (step == Step::Exit) {  // the grade needs two questions reached and checked
            quiz.fillInAnswer();
            quiz.press(2);
            quiz.press(4);
        }
        if (step == Step::Check || step == Step::Exit)
            quiz.fillInAnswer();
        if (step == Step::Exit)
            quiz.press(2);

        heard.clear();
        switch (step) {
        case Step::Start: quiz.press(1); break;
        case Step::Tick:  // a minute, so that the minutes change as well as the seconds
            for (int second = 0; second < 60; ++second)
                QVERIFY(QMetaObject::invokeMethod(&quiz.window(), "onTick"));
            break;
        case Step::Check: quiz.press(2); break;
        case Step::DraftCheck: quiz.press(8); break;
        case Step::Exit: quiz.press(3); break;
        }

        for (const int number : labels) {
            QLabel* label = quiz.label(number);
            QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
            const bool announced = std::any_of(heard.begin(), heard.end(), [label](const Heard& h) {
                return h.object == label && h.type == QAccessible::NameChanged;
            });
            QVERIFY2(announced, qPrintable(label->objectName() + u" changed to \""_s + label->text() +
                                           u"\" without telling the screen reader"_s));
            QCOMPARE(nameOf(QAccessible::queryAccessibleInterface(label)), label->text());
        }
    }

    void eachActionIsAnnouncedOnce_data()
    {
        QTest::addColumn<QList<Act>>("before");
        QTest::addColumn<Act>("act");
        // {picture}: the name of the question's picture; {answer}: its result column, cell by cell.
        QTest::addColumn<QString>("said");
        using namespace acts;
        QTest::newRow("Начать тест") << QList<Act>{} << Start << u"Вопрос: 1. {picture}"_s;
        QTest::newRow("Следующий вопрос") << QList{Start, RightAnswer, Check} << Next << u"Вопрос: 2. {picture}"_s;
        QTest::newRow("right first: the count appears")
            << QList{Start, RightAnswer} << Check << u"Правильно. Был дан ответ: {answer}. Ошибок: 0"_s;
        QTest::newRow("wrong: the count grows")
            << QList{Start, WrongAnswer} << Check << u"Ошибка. Был дан ответ: 1. Ошибок: 1"_s;
        QTest::newRow("right after an error: the count stays")
            << QList{Start, WrongAnswer, Check, Next, RightAnswer} << Check << u"Правильно. Был дан ответ: {answer}"_s;
        QTest::newRow("a pasted answer is cut")
            << QList{Start, LongAnswer} << Check << u"Ошибка. Был дан ответ: "_s + QString(100, u'1') + u"…. Ошибок: 1"_s;
        QTest::newRow("checked again: nothing changes") << QList{Start, RightAnswer, Check} << Check << QString();
        QTest::newRow("Проверить черновик") << QList{Start} << DraftCheck << u"Черновик: Ошибка"_s;
        QTest::newRow("Выход: the grade")
            << QList{Start, RightAnswer, Check, Next, WrongAnswer, Check} << Exit << u"Ваша оценка: 3"_s;
        QTest::newRow("the clock") << QList{Start} << Minute << QString();
    }

    void eachActionIsAnnouncedOnce()
    {
        QFETCH(QList<Act>, before);
        QFETCH(Act, act);
        QFETCH(QString, said);
        if (!screenReaderListens())
            QSKIP("No accessibility bridge is active here; test_accessibility_announcements runs this check");
        Quiz quiz;
        auto perform = [&quiz](Act step) {
            switch (step) {
            case Act::RightAnswer: quiz.fillInAnswer(); break;
            case Act::WrongAnswer: quiz.setResultCell(1, u"1"_s); break;
            case Act::LongAnswer: quiz.setResultCell(1, QString(100000, u'1')); break;
            case Act::Start: quiz.press(1); break;
            case Act::Check: quiz.press(2); break;
            case Act::Next: quiz.press(4); break;
            case Act::DraftCheck: quiz.press(8); break;
            case Act::Exit: quiz.press(3); break;
            case Act::Minute:
                for (int second = 0; second < 60; ++second)
                    QMetaObject::invokeMethod(&quiz.window(), "onTick");
                break;
            }
        };
        for (const Act step : before)
            perform(step);
        announced.clear();
        perform(act);

        const int bank = quiz.window().testState().bankNumberOnScreen();
        const std::string_view slot = quiz::questionBank().question(bank).pictureSlot;
        QWidget* picture = quiz.window().findChild<QWidget*>(QString::fromUtf8(slot.data(), qsizetype(slot.size())));
        QVERIFY(picture);
        QStringList answer;
        const auto expected = quiz::questionBank().expectedAnswerCells(bank);
        for (std::size_t row = 0; row < quiz::kRows; ++row) {
            const std::string_view cell = expected[3 * quiz::kRows + row];
            if (!cell.empty())
                answer << QString::fromUtf8(cell.data(), qsizetype(cell.size()));
        }
        said.replace(u"{picture}"_s, nameOf(QAccessible::queryAccessibleInterface(picture)));
        said.replace(u"{answer}"_s, answer.join(u' '));
        QCOMPARE(announced, said.isEmpty() ? QStringList() : QStringList{said});
    }

    void referenceWindowsReadTheirCaptionAndPicture_data()
    {
        QTest::addColumn<ReferenceKind>("kind");
        QTest::addColumn<QStringList>("words");  // what the picture shows, as it must be read
        QTest::newRow("operations") << ReferenceKind::Operations
                                    << QStringList{u"инверсия"_s, u"дизъюнкция"_s, u"конъюнкция"_s,
                                                   u"Эйлера-Венна"_s};
        QTest::newRow("example") << ReferenceKind::Example
                                 << QStringList{u"A и не B"_s, u"Результат"_s};
        QTest::newRow("priority")
            << ReferenceKind::Priority
            << QStringList{u"действия в скобках, инверсия, конъюнкция, дизъюнкция, импликация, эквиваленция"_s};
    }

    void referenceWindowsReadTheirCaptionAndPicture()
    {
        QFETCH(ReferenceKind, kind);
        QFETCH(QStringList, words);
        reference::ReferenceWindows windows;
        windows.show(kind);
        QWidget* window = windows.window(kind);
        QVERIFY(window);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(nameOf(node), window->windowTitle());
        const QString description = descriptionOf(node);
        for (const QString& word : words)
            QVERIFY2(description.contains(word), qPrintable(u"\""_s + word + u"\" is not in: "_s + description));
        windows.closeAll();
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
