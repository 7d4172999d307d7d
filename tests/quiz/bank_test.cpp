// The bank is checked against the expressions themselves: a tiny evaluator computes
// every expected column, so a typo in the table cannot hide.
#include "quiz/bank.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using quiz::kRows;
using quiz::questionBank;

// Evaluates a bank expression ("·", "+", brackets, "¬" before a letter) for one row.
class Evaluator {
public:
    // One evaluator is built per expression and row. It is a recursive descent in which "·" binds
    // tighter than "+", brackets nest through disjunction(), and pos_ advances as tokens are
    // consumed.
    Evaluator(std::string_view text, bool a, bool b, bool c) : text_(text), values_{a, b, c} {}
    bool evaluate()
    {
        const bool value = disjunction();
        // Leftover text means an unsupported character stopped the parse, and it fails the test
        // instead of being silently ignored.
        EXPECT_EQ(pos_, text_.size()) << "unparsed rest of " << text_;
        return value;
    }

private:
    bool disjunction()
    {
        bool value = conjunction();
        while (consume("+"))
            value = conjunction() || value;
        return value;
    }
    bool conjunction()
    {
        bool value = operand();
        while (consume("·"))
            value = operand() && value;
        return value;
    }
    bool operand()
    {
        if (consume("(")) {
            const bool value = disjunction();
            EXPECT_TRUE(consume(")")) << text_;
            return value;
        }
        // A bar covers a single letter only.
        if (consume("¬"))
            return !letter();
        return letter();
    }
    bool letter()
    {
        // At the end of the text, '?' is returned without advancing. The parse is recorded as a
        // failure and the value is false.
        const char name = pos_ < text_.size() ? text_[pos_++] : '?';
        EXPECT_TRUE(name >= 'A' && name <= 'C') << "letter expected in " << text_;
        return name >= 'A' && name <= 'C' && values_[static_cast<std::size_t>(name - 'A')];
    }
    bool consume(std::string_view token)
    {
        // substr clamps at the end of the text, and whole-string matching handles signs longer
        // than one char.
        if (text_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }

    std::string_view text_;
    std::array<bool, 3> values_;
    std::size_t pos_ = 0;
};

// The column of an expression over the rows in counting order, A most significant.
std::string column(std::string_view expression, int variables)
{
    std::string digits;
    for (int row = 0; row < (1 << variables); ++row) {
        // With three variables, A is bit 2, B bit 1 and C bit 0: row 5 = 101 gives A=1, B=0, C=1.
        // With two variables, A is bit 1, B bit 0, and C is always false.
        const bool a = variables == 3 ? (row & 4) : (row & 2);
        const bool b = variables == 3 ? (row & 2) : (row & 1);
        const bool c = variables == 3 && (row & 1);
        digits += Evaluator(expression, a, b, c).evaluate() ? '1' : '0';
    }
    return digits;
}

bool usesLetterC(std::string_view expression) { return expression.find('C') != std::string_view::npos; }

TEST(QuestionBank, EveryStepAndResultMatchesItsExpression)
{
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        SCOPED_TRACE(testing::Message() << "question " << n);
        const quiz::Question& q = questionBank().question(n);
        EXPECT_EQ(q.number, n);
        // The variable count must match whether the letter C appears anywhere in the expression.
        EXPECT_EQ(q.variableCount, usesLetterC(q.expression) ? 3 : 2);
        EXPECT_EQ(q.result, column(q.expression, q.variableCount));
        ASSERT_GE(q.stepCount(), 2);
        for (int s = 0; s < q.stepCount(); ++s)
            EXPECT_EQ(q.steps[static_cast<std::size_t>(s)].values,
                      column(q.steps[static_cast<std::size_t>(s)].expression, q.variableCount));
        // The last step is the whole expression; no step after it.
        EXPECT_EQ(q.steps[static_cast<std::size_t>(q.stepCount() - 1)].expression, q.expression);
        // Step slots past the last step, up to kDraftColumns, must have empty expressions.
        for (int s = q.stepCount(); s < quiz::kDraftColumns; ++s)
            EXPECT_TRUE(q.steps[static_cast<std::size_t>(s)].expression.empty());
    }
}

TEST(QuestionBank, ThirdVariableQuestionsAndStepCounts)
{
    const std::set<int> threeVariables{2, 3, 4, 6, 9, 10, 11, 12, 13, 14, 15, 17, 19};
    const std::set<int> twoSteps{1, 5, 7, 8, 19};
    const std::set<int> fourSteps{4, 14, 21};
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        SCOPED_TRACE(testing::Message() << "question " << n);
        EXPECT_EQ(questionBank().usesThirdVariable(n), threeVariables.count(n) == 1);
        // Question 16 alone has 5 steps, and the sets list the 2- and 4-step questions. Every
        // other question expects 3.
        const int expectedSteps = n == 16 ? 5 : twoSteps.count(n) ? 2 : fourSteps.count(n) ? 4 : 3;
        EXPECT_EQ(questionBank().question(n).stepCount(), expectedSteps);
    }
}

TEST(QuestionBank, PictureSlotsAreDistinctAndNamedAsOnTheWindow)
{
    std::set<std::string_view> slots;
    for (int n = 1; n <= quiz::kQuestionCount; ++n)
        slots.insert(questionBank().question(n).pictureSlot);
    // The set collapses duplicates, so 22 entries means 22 different slot names.
    EXPECT_EQ(slots.size(), 22u);
    EXPECT_EQ(questionBank().question(18).pictureSlot, "Image20");
    EXPECT_EQ(questionBank().question(22).pictureSlot, "Image26");
    EXPECT_EQ(questionBank().question(16).pictureWidth, 188);
    EXPECT_EQ(questionBank().question(1).pictureHeight, 41);
}

TEST(QuestionBank, AnswerCellsHoldArgumentsAndResult)
{
    // Two variables: rows 5..8 of A, B, Result and the whole of C are expected empty.
    const auto two = questionBank().expectedAnswerCells(1);
    const std::array<std::string_view, 8> a2{"0", "0", "1", "1", "", "", "", ""};
    const std::array<std::string_view, 8> b2{"0", "1", "0", "1", "", "", "", ""};
    // Question 1's result column, in the rows 00, 01, 10, 11.
    const std::array<std::string_view, 8> result1{"0", "0", "1", "0", "", "", "", ""};
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(two[static_cast<std::size_t>(r)], a2[static_cast<std::size_t>(r)]);
        EXPECT_EQ(two[static_cast<std::size_t>(kRows + r)], b2[static_cast<std::size_t>(r)]);
        EXPECT_EQ(two[static_cast<std::size_t>(2 * kRows + r)], "");
        EXPECT_EQ(two[static_cast<std::size_t>(3 * kRows + r)], result1[static_cast<std::size_t>(r)]);
    }
    // Three variables: counting order 000..111, A most significant.
    const auto three = questionBank().expectedAnswerCells(2);
    // The 8 cells of each column are joined into one string of digits for comparison.
    std::string a, b, c, result;
    for (int r = 0; r < kRows; ++r) {
        a += three[static_cast<std::size_t>(r)];
        b += three[static_cast<std::size_t>(kRows + r)];
        c += three[static_cast<std::size_t>(2 * kRows + r)];
        result += three[static_cast<std::size_t>(3 * kRows + r)];
    }
    EXPECT_EQ(a, "00001111");
    EXPECT_EQ(b, "00110011");
    EXPECT_EQ(c, "01010101");
    // Question 2's result over the 8 rows in counting order.
    EXPECT_EQ(result, "01000101");
}

TEST(QuestionBank, DraftCellsMarkWhatIsCompared)
{
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        SCOPED_TRACE(testing::Message() << "question " << n);
        const quiz::Question& q = questionBank().question(n);
        const auto cells = questionBank().expectedDraftCells(n);
        const int rows = q.usesThirdVariable() ? 8 : 4;
        int digits = 0;
        for (int col = 0; col < quiz::kDraftColumns; ++col) {
            for (int r = 0; r < kRows; ++r) {
                const auto& cell = cells[static_cast<std::size_t>(col * kRows + r)];
                // Cells inside the step columns and used rows hold one digit each. A missing
                // optional means the cell is not compared, while a present empty string means the
                // cell must be empty.
                if (col < q.stepCount() && r < rows) {
                    ASSERT_TRUE(cell.has_value());
                    EXPECT_EQ(*cell, q.steps[static_cast<std::size_t>(col)].values.substr(static_cast<std::size_t>(r), 1));
                    ++digits;
                } else if (col == 0 && r == 4 && !q.usesThirdVariable()) {
                    // The first draft column of a two-variable table must end after row 4.
                    ASSERT_TRUE(cell.has_value());
                    EXPECT_EQ(*cell, "");
                } else {
                    EXPECT_FALSE(cell.has_value()) << "column " << col << " row " << r + 1;
                }
            }
        }
        // At least 2 steps × 4 rows of digits are compared for every question.
        EXPECT_GE(digits, 8);
    }
}

}  // namespace
