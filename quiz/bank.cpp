/*
 * Holds the fixed table of 22 truth-table questions and turns a question into the cell texts that
 * a correct answer shows. Each question stores its result column and up to five intermediate draft
 * columns as digit strings, one digit per row. The argument columns come from shared constants for
 * two or three variables. expectedAnswerCells and expectedDraftCells both cut these strings into
 * one-character cells at index column * 8 + row through digitAt, and questionBank hands out the
 * one shared instance.
 */
#include "bank.h"

#include <cassert>

namespace quiz {
namespace {

// clang-format off
constexpr std::array<Question, kQuestionCount> kQuestions{{
    { 1, "A·¬B",          2, {{{"¬B", "1010"}, {"A·¬B", "0010"}}},                                          "0010",     "Image1",   97, 41},
    { 2, "(A+¬B)·C",      3, {{{"¬B", "11001100"}, {"A+¬B", "11001111"}, {"(A+¬B)·C", "01000101"}}},        "01000101", "Image2",  137, 39},
    { 3, "(¬A+B)·C",      3, {{{"¬A", "11110000"}, {"¬A+B", "11110011"}, {"(¬A+B)·C", "01010001"}}},        "01010001", "Image3",  134, 40},
    { 4, "¬A·(B+¬C)",     3, {{{"¬C", "10101010"}, {"B+¬C", "10111011"}, {"¬A", "11110000"},
                               {"¬A·(B+¬C)", "10110000"}}},                                                 "10110000", "Image4",  136, 42},
    { 5, "¬A+B",          2, {{{"¬A", "1100"}, {"¬A+B", "1101"}}},                                          "1101",     "Image5",   90, 40},
    { 6, "(A+¬C)·B",      3, {{{"¬C", "10101010"}, {"A+¬C", "10101111"}, {"(A+¬C)·B", "00100011"}}},        "00100011", "Image6",  136, 34},
    { 7, "¬A·B",          2, {{{"¬A", "1100"}, {"¬A·B", "0100"}}},                                          "0100",     "Image7",   84, 34},
    { 8, "A+¬B",          2, {{{"¬B", "1010"}, {"A+¬B", "1011"}}},                                          "1011",     "Image8",   82, 37},
    { 9, "A+¬B+C",        3, {{{"¬B", "11001100"}, {"A+¬B", "11001111"}, {"A+¬B+C", "11011111"}}},          "11011111", "Image9",  119, 33},
    {10, "A·¬B+C",        3, {{{"¬B", "11001100"}, {"A·¬B", "00001100"}, {"A·¬B+C", "01011101"}}},          "01011101", "Image10", 117, 36},
    {11, "A+B·¬C",        3, {{{"¬C", "10101010"}, {"B·¬C", "00100010"}, {"A+B·¬C", "00101111"}}},          "00101111", "Image11", 118, 32},
    {12, "(¬A+C)·B",      3, {{{"¬A", "11110000"}, {"¬A+C", "11110101"}, {"(¬A+C)·B", "00110001"}}},        "00110001", "Image12", 135, 38},
    {13, "¬A·B·C",        3, {{{"¬A", "11110000"}, {"¬A·B", "00110000"}, {"¬A·B·C", "00010000"}}},          "00010000", "Image13", 108, 33},
    {14, "A+¬B+¬C",       3, {{{"¬B", "11001100"}, {"¬C", "10101010"}, {"A+¬B", "11001111"},
                               {"A+¬B+¬C", "11101111"}}},                                                   "11101111", "Image14", 131, 32},
    {15, "A·(B+¬C)",      3, {{{"¬C", "10101010"}, {"B+¬C", "10111011"}, {"A·(B+¬C)", "00001011"}}},        "00001011", "Image15", 142, 40},
    {16, "(¬A+¬B)·(A+B)", 2, {{{"¬A", "1100"}, {"¬B", "1010"}, {"¬A+¬B", "1110"}, {"A+B", "0111"},
                               {"(¬A+¬B)·(A+B)", "0110"}}},                                                 "0110",     "Image16", 188, 35},
    {17, "(A+B)·¬C",      3, {{{"A+B", "00111111"}, {"¬C", "10101010"}, {"(A+B)·¬C", "00101010"}}},         "00101010", "Image17", 131, 37},
    {18, "A·(¬A+B)",      2, {{{"¬A", "1100"}, {"¬A+B", "1101"}, {"A·(¬A+B)", "0001"}}},                    "0001",     "Image20", 136, 36},
    {19, "(A+B)·C",       3, {{{"A+B", "00111111"}, {"(A+B)·C", "00010101"}}},                              "00010101", "Image23", 131, 34},
    {20, "A·(A+¬B)",      2, {{{"¬B", "1010"}, {"A+¬B", "1011"}, {"A·(A+¬B)", "0011"}}},                    "0011",     "Image24", 136, 38},
    {21, "¬A·(A+¬B)",     2, {{{"¬B", "1010"}, {"A+¬B", "1011"}, {"¬A", "1100"}, {"¬A·(A+¬B)", "1000"}}},   "1000",     "Image25", 146, 35},
    {22, "¬A·(A+B)",      2, {{{"A+B", "0111"}, {"¬A", "1100"}, {"¬A·(A+B)", "0100"}}},                     "0100",     "Image26", 136, 32},
}};
// clang-format on

// The argument columns depend only on the number of variables.
constexpr std::array<std::string_view, 3> kArgumentsThree{"00001111", "00110011", "01010101"};
// The third entry is empty, so the C column of a two-variable answer expects blank cells.
constexpr std::array<std::string_view, 3> kArgumentsTwo{"0011", "0101", ""};

// The text of row `row` (0-based) of a digit column; rows past its end are empty.
constexpr std::string_view digitAt(std::string_view column, int row)
{
    // For example, digitAt("0011", 2) is "1" and digitAt("0011", 5) is empty, so rows 5 to 8 of a
    // four-row column expect blanks.
    return row < static_cast<int>(column.size()) ? column.substr(static_cast<std::size_t>(row), 1) : std::string_view{};
}

}  // namespace

// Counts the leading steps that have values and stops at the first empty one, so a used step after
// a gap is never counted. The count never exceeds kDraftColumns.
int Question::stepCount() const
{
    int count = 0;
    while (count < kDraftColumns && !steps[static_cast<std::size_t>(count)].values.empty())
        ++count;
    return count;
}

const Question& QuestionBank::question(int bankNumber) const
{
    // Bank numbers start at 1, hence the shift by one when indexing.
    assert(bankNumber >= 1 && bankNumber <= kQuestionCount);
    return kQuestions[static_cast<std::size_t>(bankNumber - 1)];
}

std::array<std::string_view, kAnswerCellCount> QuestionBank::expectedAnswerCells(int bankNumber) const
{
    const Question& q = question(bankNumber);
    const auto& arguments = q.usesThirdVariable() ? kArgumentsThree : kArgumentsTwo;
    const std::array<std::string_view, 4> columns{arguments[0], arguments[1], arguments[2], q.result};
    std::array<std::string_view, kAnswerCellCount> cells{};
    // For example, question 1 has two variables and the result "0010". For A, cells 0 to 3 are 0,
    // 0, 1, 1 and cells 4 to 7 are blank. Cells 16 to 23 (column C) are blank. Cells 24 to 27 are
    // 0, 0, 1, 0, and cells 28 to 31 are blank.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < kRows; ++r)
            cells[static_cast<std::size_t>(c * kRows + r)] = digitAt(columns[static_cast<std::size_t>(c)], r);
    return cells;
}

std::array<DraftExpectation, kDraftCellCount> QuestionBank::expectedDraftCells(int bankNumber) const
{
    const Question& q = question(bankNumber);
    // Draft columns past stepCount are never compared. Rows 5 to 8 of a two-variable question are
    // not compared either, except cells[4] below, which is row 5 of Draft1 and must be blank.
    std::array<DraftExpectation, kDraftCellCount> cells{};  // all not compared
    const int comparedRows = q.usesThirdVariable() ? kRows : 4;
    for (int c = 0; c < q.stepCount(); ++c)
        for (int r = 0; r < comparedRows; ++r)
            cells[static_cast<std::size_t>(c * kRows + r)] = digitAt(q.steps[static_cast<std::size_t>(c)].values, r);
    // A two-variable table has four rows: the first draft column must stop there.
    if (!q.usesThirdVariable())
        cells[4] = std::string_view{};
    return cells;
}

const QuestionBank& questionBank()
{
    // Built on the first call; C++ runs this initialisation once, even with concurrent callers.
    static const QuestionBank bank;
    return bank;
}

}  // namespace quiz
