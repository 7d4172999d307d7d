/*
 * Maps questions reached and errors to a grade and its display text.
 */
#include "grade.h"

namespace quiz {

int grade(int questionsReached, int errors)
{
    // Example: 10 reached with 2 errors gives 80 per cent, so grade 4.
    const double percent = 100.0 * (questionsReached - errors) / questionsReached;
    if (percent >= 83)
        return 5;
    if (percent >= 66)
        return 4;
    if (percent >= 50)
        return 3;
    return 2;
}

std::string gradeText(int grade)
{
    return "Ваша оценка: " + std::to_string(grade);
}

}  // namespace quiz
