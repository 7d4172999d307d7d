#include "elapsed_clock.h"

#include <limits>

namespace quiz {

void ElapsedClock::tick()
{
    // A 32-bit count lasts 68 years; past that the clock stands still instead of overflowing.
    if (seconds_ < std::numeric_limits<std::int32_t>::max())
        ++seconds_;
}

}  // namespace quiz
