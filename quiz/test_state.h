#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bank.h"

namespace quiz {

// The one test that a run of the program holds. Created with the main window, never reset.
struct TestState {
    bool started = false;
    std::array<std::uint8_t, kQuestionCount> order{};  // bank number asked at positions 1..22
    int currentQuestion = 0;                           // 0 before the test, then 1..22
    int checkedCount = 0;
    int errorCount = 0;
    int exitPressCount = 0;

    // Bank number of the question on screen; 0 before the order is drawn.
    int bankNumberOnScreen() const;
    bool questionOnScreenChecked() const { return checkedCount == currentQuestion; }
};

inline constexpr std::string_view kNotStartedMessage = "Нажмите кнопку НАЧАТЬ ТЕСТ    ";
inline constexpr std::string_view kUncheckedMessage = "Нажмите кнопку ПРОВЕРИТЬ    ";

// The two refusals shared by the buttons: true when the guard fires.
inline bool notStartedGuardFires(const TestState& state) { return !state.started; }
inline bool uncheckedGuardFires(const TestState& state) { return state.checkedCount < state.currentQuestion; }

// Moves on to the next position (Next, after its guards). Returns the new question number.
// The number never passes 22.
int advanceQuestion(TestState& state);

}  // namespace quiz
