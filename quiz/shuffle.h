#pragma once

#include <functional>

#include "test_state.h"

namespace quiz {

// A uniform pseudo-random number in [0, 1).
using UniformSource = std::function<double()>;

// Fills the question order with a random permutation of the bank numbers 1..22:
// each position draws a bank number until it finds one not yet in the order.
// Starts from an order that holds only zeros; handed an order that already holds
// every bank number (or comes to hold them all before the last position), it stops
// there instead of drawing for ever, so the order is a permutation either way.
void shuffleOrder(TestState& state, const UniformSource& uniform);

// A generator seeded from the time of day, as Start uses it.
UniformSource timeSeededSource();

}  // namespace quiz
