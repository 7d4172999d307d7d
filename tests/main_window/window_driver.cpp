/*
 * Wraps one freshly created main window and drives it with real input events for tests. Widgets
 * are found by object name: "Text", "Label" or "Command" followed by a number. Text goes in as key
 * or input-method events, and buttons are pressed with mouse clicks. Every click runs through
 * answeringMessages, whose timer records and closes each message box the click opens, so a test
 * never stalls on a dialog. The typing helpers read the bank's expected cells for the question
 * that state() reports on screen, so they follow whatever question the window is showing at that
 * moment.
 */
#include "window_driver.h"

#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include "platform/qt_compat.h"
#include "quiz/bank.h"

WindowDriver::WindowDriver() : window_(std::make_unique<MainWindow>())
{
    // An earlier window of this process may have ended the program.
    platform::forgetQuitRequest();
    window_->show();
    window_->activateWindow();
    // Key events only reach a widget in an active window. A timeout here only warns and the test
    // goes on.
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("main window did not become active");
}

WindowDriver::~WindowDriver() = default;

QLineEdit* WindowDriver::text(int number) const
{
    // findChild returns null when no child has that name, for example when no "Text99" exists.
    return window_->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
}

QLabel* WindowDriver::label(int number) const
{
    return window_->findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
}

QPushButton* WindowDriver::button(int number) const
{
    return window_->findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
}

QWidget* WindowDriver::slot(const char* name) const
{
    return window_->findChild<QWidget*>(QString::fromLatin1(name));
}

// Rows are 1-based and each column spans 8 consecutive Text numbers starting at 4. Column 0 row 1
// is Text4, column 3 row 1 is Text28, and column 8 row 8 is Text75.
QLineEdit* WindowDriver::cell(int column, int row) const { return text(4 + 8 * column + row - 1); }

std::vector<SeenMessage> WindowDriver::answeringMessages(const std::function<void()>& action)
{
    std::vector<SeenMessage> seen;
    QTimer poll;
    // A zero-interval timer fires whenever the event loop is idle. That includes the nested loop
    // of a modal box, so a box opened inside action() is seen before action() returns.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal widgets, and a box not yet shown, are left alone until a later tick.
        if (!box || !box->isVisible())
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // The box is recorded before it is closed, because its title, text and buttons are gone
        // afterwards.
        seen.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                        ok ? ok->text() : QString()});
        // A box without an OK button is rejected so its modal loop still ends. Its okText is then
        // empty.
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    });
    poll.start();
    action();
    // The timer runs only while action() runs, so boxes opened later stay open.
    poll.stop();
    return seen;
}

std::vector<SeenMessage> WindowDriver::click(int commandNumber)
{
    QPushButton* target = button(commandNumber);
    return answeringMessages([target] { QTest::mouseClick(target, Qt::LeftButton); });
}

void WindowDriver::type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Selecting everything first makes the typed text replace the old content. For empty text,
    // Delete removes the selection, since typing no keys would leave the old text in place.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeKeys(box, text);
}

void WindowDriver::typeKeys(QWidget* target, const QString& text)
{
    // QTest::keyClicks takes Latin-1 only; other characters go as key events carrying their
    // text, and a character beyond the 16-bit range (an emoji) as an input method's commit,
    // the way an emoji picker or input method hands it over (Qt 5.15.2 drops it from a key).
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another unit makes a pair of length 2. A lone high
        // surrogate at the end goes alone as one unit.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (length == 2) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QCoreApplication::sendEvent(target, &commit);
        } else if (character[0].unicode() >= 0x20 && character[0].unicode() < 0x7f) {
            QTest::keyClick(target, character[0].toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, character, Qt::NoModifier);
        }
        // Together with the loop's ++i, this skips the low surrogate of a pair. For "A😀", i goes
        // 0, then 1 (the pair), then ends.
        i += length - 1;
    }
}

void WindowDriver::typeCorrectAnswer()
{
    const auto expected = quiz::questionBank().expectedAnswerCells(state().bankNumberOnScreen());
    // The bank's 32 answer cells are ordered A, B, C, Result. They map to window columns 0, 1, 2
    // and 8, skipping the draft columns. Empty expected cells are typed too, which clears stale
    // text.
    const int columns[] = {0, 1, 2, 8};
    for (int c = 0; c < 4; ++c)
        for (int row = 1; row <= 8; ++row) {
            const auto cellText = expected[static_cast<std::size_t>(c * 8 + row - 1)];
            type(cell(columns[c], row), QString::fromUtf8(cellText.data(), static_cast<qsizetype>(cellText.size())));
        }
}

void WindowDriver::answerCorrectlyAndMoveOn()
{
    typeCorrectAnswer();
    // The messages returned by both clicks are discarded. Question 22 skips Command4 per the
    // declaration's contract.
    click(2);
    if (state().currentQuestion < 22)
        click(4);
}

void WindowDriver::typeCorrectDraft()
{
    const auto expected = quiz::questionBank().expectedDraftCells(state().bankNumberOnScreen());
    for (int c = 0; c < 5; ++c)
        for (int row = 1; row <= 8; ++row) {
            const auto& cellText = expected[static_cast<std::size_t>(c * 8 + row - 1)];
            // A missing draft cell is left untouched. An empty string is typed and so clears the
            // cell.
            if (cellText)
                type(cell(3 + c, row), QString::fromUtf8(cellText->data(), static_cast<qsizetype>(cellText->size())));
        }
}

std::vector<QWidget*> WindowDriver::visiblePictureSlots() const
{
    std::vector<QWidget*> visible;
    // Results come in bank order, one entry per slot that exists and is visible.
    for (int b = 1; b <= quiz::kQuestionCount; ++b) {
        const auto name = quiz::questionBank().question(b).pictureSlot;
        QWidget* w = window_->findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (w && w->isVisible())
            visible.push_back(w);
    }
    return visible;
}

bool isAttention(const std::vector<SeenMessage>& seen, const QString& text)
{
    // Zero or several boxes both fail.
    if (seen.size() != 1)
        return false;
    const SeenMessage& m = seen.front();
    return m.title == QStringLiteral("Внимание!") && m.text == text && m.icon == QMessageBox::Information &&
           m.buttonCount == 1;
}
