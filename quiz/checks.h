#pragma once

#include <array>
#include <string>

#include "bank.h"
#include "test_state.h"

namespace quiz {

// Cell texts exactly as typed, UTF-8.
// Answer cells: columns A, B, C, Result, each rows 1..8. Draft cells: Draft1..Draft5, each rows 1..8.
using AnswerCells = std::array<std::string, kAnswerCellCount>;
using DraftCells = std::array<std::string, kDraftCellCount>;

enum class CheckOutcome { EmptyAnswer, AlreadyChecked, Correct, Wrong };

inline constexpr std::string_view kEmptyAnswerMessage = "Введите ответ    ";

// Judges the answer to the question on screen, once per question. Changes only the
// checked count and the error count. Call only in a started test.
CheckOutcome checkAnswer(TestState& state, const QuestionBank& bank, const AnswerCells& cells);

// True when every compared draft cell of the question on screen holds exactly its
// expected text. Changes nothing. Call only in a started test.
bool checkDraft(const TestState& state, const QuestionBank& bank, const DraftCells& cells);

}  // namespace quiz
