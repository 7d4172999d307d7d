#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quiz {

inline constexpr int kQuestionCount = 22;
inline constexpr int kRows = 8;
inline constexpr int kDraftColumns = 5;
inline constexpr int kAnswerCellCount = 4 * kRows;             // A, B, C and Result
inline constexpr int kDraftCellCount = kDraftColumns * kRows;  // Draft1..Draft5

// One intermediate column: the sub-expression it holds and its values, one digit per row.
struct DraftStep {
    std::string_view expression;
    std::string_view values;
};

// One row of the bank. Expressions use "·", "+", brackets and "¬" before a letter
// for a negation bar over that letter alone.
struct Question {
    int number;
    std::string_view expression;
    int variableCount;
    std::array<DraftStep, kDraftColumns> steps;  // unused steps have empty values
    std::string_view result;
    std::string_view pictureSlot;  // objectName of the picture control on the main window
    int pictureWidth;              // drawn size of the expression, pixels
    int pictureHeight;

    int stepCount() const;
    bool usesThirdVariable() const { return variableCount == 3; }
};

// Expected text of an answer cell: "0", "1" or "" (empty).
// For a draft cell std::nullopt means the cell is not compared.
using DraftExpectation = std::optional<std::string_view>;

// The fixed table of the 22 questions, looked up by bank number 1..22.
class QuestionBank {
public:
    const Question& question(int bankNumber) const;
    bool usesThirdVariable(int bankNumber) const { return question(bankNumber).usesThirdVariable(); }

    // Columns A, B, C and Result, each rows 1..8: index = column * 8 + (row - 1).
    std::array<std::string_view, kAnswerCellCount> expectedAnswerCells(int bankNumber) const;
    // Draft1..Draft5, each rows 1..8: index = column * 8 + (row - 1).
    std::array<DraftExpectation, kDraftCellCount> expectedDraftCells(int bankNumber) const;
};

const QuestionBank& questionBank();

}  // namespace quiz
