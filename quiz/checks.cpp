/*
 * Grades a submitted truth table against the bank. checkAnswer compares the answer cells of the
 * question on screen and updates the counts in TestState. checkDraft only compares the draft cells
 * the bank marks as compared and changes nothing.
 */
#include "checks.h"

#include <algorithm>

namespace quiz {

CheckOutcome checkAnswer(TestState& state, const QuestionBank& bank, const AnswerCells& cells)
{
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); }))
        return CheckOutcome::EmptyAnswer;

    ++state.checkedCount;
    // checkedCount rises to currentQuestion at most. With both at 3, a repeat check makes the
    // count 4, which goes back to 3, and nothing is graded.
    if (state.checkedCount > state.currentQuestion) {
        state.checkedCount = state.currentQuestion;
        return CheckOutcome::AlreadyChecked;
    }

    const auto expected = bank.expectedAnswerCells(state.bankNumberOnScreen());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != expected[i]) {
            ++state.errorCount;
            return CheckOutcome::Wrong;
        }
    }
    return CheckOutcome::Correct;
}

bool checkDraft(const TestState& state, const QuestionBank& bank, const DraftCells& cells)
{
    const auto expected = bank.expectedDraftCells(state.bankNumberOnScreen());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (expected[i] && cells[i] != *expected[i])
            return false;
    }
    return true;
}

}  // namespace quiz
