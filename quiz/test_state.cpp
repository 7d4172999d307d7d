/*
 * Looks up the question on screen and steps to the next one.
 */
#include "test_state.h"

namespace quiz {

int TestState::bankNumberOnScreen() const
{
    // Position 0, before the test starts, yields bank number 0.
    if (currentQuestion < 1 || currentQuestion > kQuestionCount)
        return 0;
    return order[static_cast<std::size_t>(currentQuestion - 1)];
}

int advanceQuestion(TestState& state)
{
    if (state.currentQuestion < kQuestionCount)
        ++state.currentQuestion;
    return state.currentQuestion;
}

}  // namespace quiz
