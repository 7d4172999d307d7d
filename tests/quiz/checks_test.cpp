/*
 * Unit tests for the quiz's answer and draft checks, run on TestState values built directly rather
 * than through the window. stateShowing places one bank question at position 1 of a started test.
 * correctAnswer and correctDraft copy the bank's expected cells into editable arrays, and each
 * case then overwrites one cell to probe a single rule. checkAnswer is expected to update
 * checkedCount and errorCount in the state, while checkDraft must leave both untouched.
 */
#include "quiz/checks.h"

#include <gtest/gtest.h>

namespace {

using quiz::CheckOutcome;
using quiz::questionBank;

constexpr int kResult = 3;  // answer column index of Result

// A started test with the given bank number on screen at position 1, unchecked.
quiz::TestState stateShowing(int bankNumber)
{
    quiz::TestState state;
    state.started = true;
    state.currentQuestion = 1;
    // Positions are 1-based and order is 0-based, so position 1 reads order[0].
    state.order[0] = static_cast<std::uint8_t>(bankNumber);
    return state;
}

quiz::AnswerCells correctAnswer(int bankNumber)
{
    quiz::AnswerCells cells;
    const auto expected = questionBank().expectedAnswerCells(bankNumber);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = std::string(expected[i]);
    return cells;
}

quiz::DraftCells correctDraft(int bankNumber)
{
    quiz::DraftCells cells;
    const auto expected = questionBank().expectedDraftCells(bankNumber);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = std::string(expected[i].value_or(""));
    return cells;
}

// Rows are 1-based: index = column · kRows + row − 1, so column 0 row 1 is index 0.
std::size_t cell(int column, int row) { return static_cast<std::size_t>(column * quiz::kRows + row - 1); }

TEST(CheckAnswer, CorrectAnswerForEveryQuestion)
{
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        auto state = stateShowing(n);
        EXPECT_EQ(quiz::checkAnswer(state, questionBank(), correctAnswer(n)), CheckOutcome::Correct) << n;
        // A fresh state per question means each correct check raises checkedCount from 0 to
        // exactly 1.
        EXPECT_EQ(state.checkedCount, 1);
        EXPECT_EQ(state.errorCount, 0);
    }
}

TEST(CheckAnswer, EmptinessLooksOnlyAtTheComparedCells)
{
    auto state = stateShowing(1);
    quiz::AnswerCells cells;
    // An all-empty answer is refused without being counted as checked or as an error.
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), cells), CheckOutcome::EmptyAnswer);
    EXPECT_EQ(state.checkedCount, 0);
    EXPECT_EQ(state.errorCount, 0);

    // A single space somewhere is an answer, and a wrong one. (Short literals are assigned
    // as strings here: GCC 12 at -O3 takes their char* assignment for an overlapping copy.)
    cells[cell(2, 7)] = std::string(" ");
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), cells), CheckOutcome::Wrong);
    EXPECT_EQ(state.checkedCount, 1);
    EXPECT_EQ(state.errorCount, 1);
}

TEST(CheckAnswer, ComparesExactText)
{
    struct Case {
        const char* name;
        int bank;
        int column;  // 0..3: A, B, C, Result
        int row;
        const char* text;
    };
    const Case cases[] = {
        {"leading space", 1, kResult, 3, " 1"},
        {"trailing space", 1, kResult, 3, "1 "},
        {"leading zero", 1, kResult, 3, "01"},
        {"plus sign", 1, kResult, 3, "+1"},
        {"Cyrillic O for zero", 1, kResult, 1, "О"},
        {"digit in row 5 of a two-variable result", 1, kResult, 5, "0"},
        {"text in column C of a two-variable question", 5, 2, 1, "0"},
        {"space in an argument row 6", 5, 0, 6, " "},
        {"argument digit swapped", 2, 0, 4, "1"},
        {"three-variable C left empty", 2, 2, 2, ""},
    };
    for (const Case& c : cases) {
        auto state = stateShowing(c.bank);
        auto cells = correctAnswer(c.bank);
        // Each case changes exactly one cell of an otherwise correct answer, in a fresh state, so
        // errorCount is exactly 1.
        cells[cell(c.column, c.row)] = c.text;
        EXPECT_EQ(quiz::checkAnswer(state, questionBank(), cells), CheckOutcome::Wrong) << c.name;
        EXPECT_EQ(state.errorCount, 1) << c.name;
    }
}

TEST(CheckAnswer, ArgumentRowsInAnotherOrderAreWrong)
{
    // Question 5 (¬A+B) with rows listed 11, 10, 01, 00 and the right value on each row.
    auto state = stateShowing(5);
    auto cells = correctAnswer(5);
    const char* a[] = {"1", "1", "0", "0"};
    const char* b[] = {"1", "0", "1", "0"};
    const char* result[] = {"1", "0", "1", "1"};
    // Each row is right for ¬A+B on its own, but the table must list rows in counting order
    // 00..11.
    for (int r = 1; r <= 4; ++r) {
        cells[cell(0, r)] = a[r - 1];
        cells[cell(1, r)] = b[r - 1];
        cells[cell(kResult, r)] = result[r - 1];
    }
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), cells), CheckOutcome::Wrong);
}

TEST(CheckAnswer, JudgesOncePerQuestion)
{
    auto state = stateShowing(7);
    auto wrong = correctAnswer(7);
    wrong[cell(kResult, 1)] = std::string("1");
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), wrong), CheckOutcome::Wrong);
    // Corrected afterwards: no second judgement, counts stay.
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), correctAnswer(7)), CheckOutcome::AlreadyChecked);
    // Even the original wrong answer is not judged again.
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), wrong), CheckOutcome::AlreadyChecked);
    EXPECT_EQ(state.checkedCount, 1);
    EXPECT_EQ(state.errorCount, 1);
    // Emptied afterwards: the empty answer is refused before the once-only rule.
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), quiz::AnswerCells{}), CheckOutcome::EmptyAnswer);
    EXPECT_EQ(state.checkedCount, 1);

    // The next question is judged again.
    state.currentQuestion = 2;
    // Moving to position 2 with bank question 8 opens a new judgement, and the earlier error still
    // counts.
    state.order[1] = 8;
    EXPECT_EQ(quiz::checkAnswer(state, questionBank(), correctAnswer(8)), CheckOutcome::Correct);
    EXPECT_EQ(state.checkedCount, 2);
    EXPECT_EQ(state.errorCount, 1);
}

TEST(CheckDraft, CorrectDraftForEveryQuestionAndEmptyNever)
{
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        const auto state = stateShowing(n);
        EXPECT_TRUE(quiz::checkDraft(state, questionBank(), correctDraft(n))) << n;
        // An all-empty draft fails for every question, even one with few compared cells.
        EXPECT_FALSE(quiz::checkDraft(state, questionBank(), quiz::DraftCells{})) << n;
    }
}

TEST(CheckDraft, VerdictsOnChangedCells)
{
    struct Case {
        const char* name;
        int bank;
        int column;  // 0..4: Draft1..Draft5
        int row;
        const char* text;
        bool verdict;
    };
    const Case cases[] = {
        {"row 6 of Draft1, two variables, not compared", 1, 0, 6, "1", true},
        {"row 5 of Draft2, two variables, not compared", 1, 1, 5, "1", true},
        {"column after the compared ones", 1, 2, 1, "0", true},
        {"row 5 of Draft1, two variables, a zero", 1, 0, 5, "0", false},
        {"row 5 of Draft1, two variables, a space", 1, 0, 5, " ", false},
        {"trailing space", 2, 1, 3, "0 ", false},
        {"Draft5 of question 16", 16, 4, 4, "1", false},
        {"row 8 of a three-variable draft", 2, 2, 8, "0", false},
    };
    for (const Case& c : cases) {
        const auto state = stateShowing(c.bank);
        auto cells = correctDraft(c.bank);
        // Only compared cells decide the verdict. Row 5 of Draft1 in a two-variable question must
        // be empty, so "0" and " " fail. Question 16's five steps make Draft5 compared.
        cells[cell(c.column, c.row)] = c.text;
        EXPECT_EQ(quiz::checkDraft(state, questionBank(), cells), c.verdict) << c.name;
    }
}

TEST(CheckDraft, OnlyFirstColumnOrSwappedColumnsFail)
{
    // Question 14 computes ¬B then ¬C: swapping them gives right columns in the wrong place.
    const auto state = stateShowing(14);
    auto swapped = correctDraft(14);
    // Rows 1..8 of Draft1 and Draft2 are swapped, which moves each correct column to the wrong
    // place.
    for (int r = 1; r <= 8; ++r)
        std::swap(swapped[cell(0, r)], swapped[cell(1, r)]);
    EXPECT_FALSE(quiz::checkDraft(state, questionBank(), swapped));

    auto firstOnly = correctDraft(1);
    for (int r = 1; r <= 8; ++r)
        firstOnly[cell(1, r)].clear();
    EXPECT_FALSE(quiz::checkDraft(stateShowing(1), questionBank(), firstOnly));
}

TEST(CheckDraft, ChangesNoCount)
{
    auto state = stateShowing(3);
    state.errorCount = 2;
    // The verdict is ignored; only the counts matter, and an existing errorCount of 2 must survive
    // unchanged.
    quiz::checkDraft(state, questionBank(), quiz::DraftCells{});
    EXPECT_EQ(state.checkedCount, 0);
    EXPECT_EQ(state.errorCount, 2);
}

}  // namespace
