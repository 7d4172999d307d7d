#include "shuffle.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace quiz {

void shuffleOrder(TestState& state, const UniformSource& uniform)
{
    for (std::size_t position = 0; position < state.order.size(); ++position) {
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
