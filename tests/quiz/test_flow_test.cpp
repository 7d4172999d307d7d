#include "quiz/shuffle.h"
#include "quiz/test_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace {

quiz::UniformSource seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

TEST(Shuffle, GivesAPermutationForManySeeds)
{
    std::array<std::set<int>, quiz::kQuestionCount> seenAtPosition;
    for (unsigned seed = 0; seed < 500; ++seed) {
        quiz::TestState state;
        quiz::shuffleOrder(state, seeded(seed));
        std::array<std::uint8_t, quiz::kQuestionCount> sorted = state.order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < quiz::kQuestionCount; ++i) {
            ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i + 1) << "seed " << seed;
            seenAtPosition[static_cast<std::size_t>(i)].insert(state.order[static_cast<std::size_t>(i)]);
        }
    }
    // Every bank number turns up at every position.
    for (const auto& seen : seenAtPosition)
        EXPECT_EQ(seen.size(), 22u);
}

TEST(Shuffle, DrawsFromTheWholeUnitInterval)
{
    // A source that walks down through the middles of the 22 strips gives 22, 21, ... 1.
    int draw = 0;
    quiz::TestState state;
    quiz::shuffleOrder(state, [&draw] { return ((21 - draw++ % 22) + 0.5) / 22.0; });
    for (int i = 0; i < quiz::kQuestionCount; ++i)
        EXPECT_EQ(state.order[static_cast<std::size_t>(i)], 22 - i);

    // A source that hands out exactly 1.0 does not produce bank number 23.
    quiz::TestState edge;
    int calls = 0;
    quiz::shuffleOrder(edge, [&calls] { return calls++ == 0 ? 1.0 : (calls % 22 + 0.5) / 22.0; });
    EXPECT_EQ(edge.order.front(), 22);
}

// A source that fails the test, instead of hanging it, once the shuffle draws far more
// often than a permutation of 22 could ever need.
quiz::UniformSource boundedSource(unsigned seed, int& calls)
{
    auto inner = seeded(seed);
    return [inner, &calls] {
        if (++calls > 100000)
            throw std::runtime_error("the shuffle keeps drawing");
        return inner();
    };
}

bool isPermutation(std::array<std::uint8_t, quiz::kQuestionCount> order)
{
    std::sort(order.begin(), order.end());
    for (int i = 0; i < quiz::kQuestionCount; ++i)
        if (order[static_cast<std::size_t>(i)] != i + 1)
            return false;
    return true;
}

TEST(Shuffle, EndsWhateverOrderItIsHanded)
{
    // A second Start on a test already drawn hands it a full order: it must neither hang
    // nor redraw it.
    quiz::TestState drawn;
    int calls = 0;
    quiz::shuffleOrder(drawn, boundedSource(1, calls));
    const auto first = drawn.order;
    calls = 0;
    ASSERT_NO_THROW(quiz::shuffleOrder(drawn, boundedSource(2, calls)));
    EXPECT_EQ(drawn.order, first);
    EXPECT_EQ(calls, 0);

    // Orders that become full part-way: a permutation with its first entry lost, one
    // with a duplicate, one counting down, and one holding only 7s.
    std::array<std::uint8_t, quiz::kQuestionCount> missingFirst{}, duplicate{}, countingDown{}, sevens{};
    for (int i = 0; i < quiz::kQuestionCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        missingFirst[at] = static_cast<std::uint8_t>(i == 0 ? 0 : i + 1);
        duplicate[at] = static_cast<std::uint8_t>(i == 21 ? 1 : i + 1);
        countingDown[at] = static_cast<std::uint8_t>(22 - i);
        sevens[at] = 7;
    }
    for (const auto& handed : {missingFirst, duplicate, countingDown, sevens}) {
        for (unsigned seed = 0; seed < 20; ++seed) {
            quiz::TestState state;
            state.order = handed;
            calls = 0;
            ASSERT_NO_THROW(quiz::shuffleOrder(state, boundedSource(seed, calls)));
            EXPECT_TRUE(isPermutation(state.order)) << "seed " << seed;
        }
    }
}

TEST(Shuffle, TimeSeededSourceStaysInUnitInterval)
{
    const auto source = quiz::timeSeededSource();
    for (int i = 0; i < 10000; ++i) {
        const double u = source();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(TestState, GuardsAndAdvance)
{
    quiz::TestState state;
    EXPECT_TRUE(quiz::notStartedGuardFires(state));
    EXPECT_FALSE(quiz::uncheckedGuardFires(state));
    EXPECT_EQ(state.bankNumberOnScreen(), 0);

    state.started = true;
    EXPECT_EQ(quiz::advanceQuestion(state), 1);
    EXPECT_EQ(state.bankNumberOnScreen(), 0);  // order not drawn yet
    EXPECT_TRUE(quiz::uncheckedGuardFires(state));
    state.order[0] = 7;
    EXPECT_EQ(state.bankNumberOnScreen(), 7);
    state.checkedCount = 1;
    EXPECT_TRUE(state.questionOnScreenChecked());
    EXPECT_FALSE(quiz::uncheckedGuardFires(state));

    state.currentQuestion = 22;
    EXPECT_EQ(quiz::advanceQuestion(state), 22);  // never past the last question
}

}  // namespace
