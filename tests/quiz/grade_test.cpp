/*
 * Checks quiz::grade at the edges of each band for several question counts, quiz::gradeText for
 * its wording, and ElapsedClock by ticking a fresh clock a set number of times and then reading
 * its minutes and seconds. Each failing case prints its own inputs.
 */
#include "quiz/elapsed_clock.h"
#include "quiz/grade.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Grade, BandEdges)
{
    struct Case {
        int reached;
        int errors;
        int grade;
    };
    const Case cases[] = {
        {2, 0, 5},  {2, 1, 3},  {2, 2, 2},  // 50 % belongs to 3
        {3, 1, 4},                          // 66.7 %
        {5, 1, 4},                          // 80 %
        {6, 1, 5},                          // 83.3 %
        {22, 0, 5}, {22, 3, 5}, {22, 4, 4}, {22, 7, 4}, {22, 8, 3},
        {22, 11, 3}, {22, 12, 2}, {22, 22, 2},
        {1, 0, 5},  {1, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quiz::grade(c.reached, c.errors), c.grade) << c.reached << " reached, " << c.errors << " errors";
}

TEST(Grade, Text)
{
    EXPECT_EQ(quiz::gradeText(5), "Ваша оценка: 5");
    EXPECT_EQ(quiz::gradeText(2), "Ваша оценка: 2");
}

TEST(ElapsedClock, MinutesAndSeconds)
{
    struct Case {
        int ticks;
        int minutes;
        int seconds;
    };
    // 3661 ticks give 61 minutes and 1 second, so minutes keep counting past 59 instead of rolling
    // over into hours.
    const Case cases[] = {{0, 0, 0}, {59, 0, 59}, {60, 1, 0}, {65, 1, 5}, {3600, 60, 0}, {3661, 61, 1}};
    for (const Case& c : cases) {
        quiz::ElapsedClock clock;
        for (int i = 0; i < c.ticks; ++i)
            clock.tick();
        EXPECT_EQ(clock.minutes(), c.minutes) << c.ticks;
        EXPECT_EQ(clock.seconds(), c.seconds) << c.ticks;
    }
}

}  // namespace
