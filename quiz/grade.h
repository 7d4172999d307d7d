#pragma once

#include <string>

namespace quiz {

// School grade 5..2 from the share of correct answers among the questions reached.
// The limits 83, 66 and 50 per cent belong to the higher band. questionsReached >= 1.
int grade(int questionsReached, int errors);

// "Ваша оценка: N"
std::string gradeText(int grade);

}  // namespace quiz
