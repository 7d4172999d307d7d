#include "shuffle.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>

namespace quiz {

namespace {

bool holdsEveryBankNumber(const std::array<std::uint8_t, kQuestionCount>& order)
{
    for (int b = 1; b <= kQuestionCount; ++b)
        if (std::find(order.begin(), order.end(), static_cast<std::uint8_t>(b)) == order.end())
            return false;
    return true;
}

}  // namespace

void shuffleOrder(TestState& state, const UniformSource& uniform)
{
    for (std::size_t position = 0; position < state.order.size(); ++position) {
        // An order that already holds every bank number leaves no draw that could ever
        // be stored: the order is a permutation already, and it stays as it is.
        if (holdsEveryBankNumber(state.order))
            return;
        for (;;) {
            // Clamp guards against a source that hands out exactly 1.0.
            const int drawn = std::min(static_cast<int>(uniform() * kQuestionCount), kQuestionCount - 1) + 1;
            const auto b = static_cast<std::uint8_t>(drawn);
            if (std::find(state.order.begin(), state.order.end(), b) == state.order.end()) {
                state.order[position] = b;
                break;
            }
        }
    }
}

UniformSource timeSeededSource()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    auto engine = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // 53 random bits give every double in [0, 1) on the grid 2^-53; never 1.0.
    return [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

}  // namespace quiz
