#pragma once

// Drives the real main window as a pupil would: mouse clicks and keys on its controls.
// Message boxes are read and closed with their OK button from a timer, the way a
// pupil answers them.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"

struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttonCount;
    QString okText;  // the caption of its OK button, as the box showed it
};

class WindowDriver {
public:
    WindowDriver();  // creates, shows and activates a fresh main window
    ~WindowDriver();

    MainWindow& window() { return *window_; }
    const quiz::TestState& state() const { return window_->testState(); }

    QLineEdit* text(int number) const;
    QLabel* label(int number) const;
    QPushButton* button(int number) const;
    QWidget* slot(const char* name) const;
    QLineEdit* cell(int column, int row) const;  // column 0..8: A, B, C, Draft1..5, Result

    // Runs `action`; every modal message box it opens is read and closed with OK.
    std::vector<SeenMessage> answeringMessages(const std::function<void()>& action);
    // Clicks a button with the mouse and returns the messages it showed.
    std::vector<SeenMessage> click(int commandNumber);

    void type(QLineEdit* box, const QString& text);  // replaces the box's text by typing
    static void typeKeys(QWidget* target, const QString& text);  // key events, any Unicode text
    // Fills A, B, C and Result with the bank's expected answer for the question on screen.
    void typeCorrectAnswer();
    // Answers the question on screen correctly, checks it and, before question 22, moves on.
    void answerCorrectlyAndMoveOn();
    // Fills the draft columns with the bank's expected steps for the question on screen.
    void typeCorrectDraft();
    std::vector<QWidget*> visiblePictureSlots() const;

private:
    std::unique_ptr<MainWindow> window_;
};

// The one message expected, with the program's title, icon and single OK button.
bool isAttention(const std::vector<SeenMessage>& seen, const QString& text);
