#pragma once

#include <QWidget>

#include <array>

#include "quiz/checks.h"
#include "quiz/elapsed_clock.h"
#include "quiz/test_state.h"
#include "reference/reference_windows.h"

class QLabel;
class QLineEdit;
class QTimer;
class PictureSlot;
class QuizButton;

// The quiz window, Form1: the answer grid, the buttons of the test and its clock.
// Each handler reads the controls, asks the quiz core and writes the results back.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const quiz::TestState& testState() const { return state_; }
    reference::ReferenceWindows& referenceWindows() { return referenceWindows_; }

private slots:
    void onStart();
    void onNext();
    void onCheck();
    void onDraftCheck();
    void onExit();
    void onTick();

private:
    void createLabels();
    void createButtons();
    void createGrid();
    void createPictureSlots();
    void setFocusOrder();

    QLineEdit* text(int number) const { return texts_[static_cast<std::size_t>(number - 1)]; }
    QLabel* label(int number) const { return labels_[static_cast<std::size_t>(number)]; }
    QuizButton* button(int number) const { return buttons_[static_cast<std::size_t>(number)]; }

    void clearGridForNewQuestion();
    void displayQuestion(int bankNumber);
    bool showNextQuestion();  // Next without its announcement; false where a guard refused
    void announceQuestion();
    void showGradeScreen();
    void refuse(std::string_view message);  // the attention box that ends a refused press
    void endProgram();
    quiz::AnswerCells answerCells() const;
    quiz::DraftCells draftCells() const;

    quiz::TestState state_;
    quiz::ElapsedClock clock_;
    reference::ReferenceWindows referenceWindows_;

    std::array<QLineEdit*, 80> texts_{};
    std::array<QLabel*, 20> labels_{};         // by number 1..19
    std::array<QuizButton*, 9> buttons_{};     // by number 1..8
    std::array<PictureSlot*, 23> slots_{};     // by bank number 1..22
    QTimer* timer_ = nullptr;
    int messageDepth_ = 0;   // message boxes open
    int pendingTicks_ = 0;   // ticks that fell due while one was open
};
