#pragma once

#include <cstdint>

namespace quiz {

// Seconds since the main window was created, shown as minutes and seconds.
class ElapsedClock {
public:
    void tick();
    std::int32_t elapsedSeconds() const { return seconds_; }
    std::int32_t minutes() const { return seconds_ / 60; }
    std::int32_t seconds() const { return seconds_ - 60 * minutes(); }

private:
    std::int32_t seconds_ = 0;
};

}  // namespace quiz
