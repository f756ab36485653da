#pragma once

#include <string>
#include <vector>

namespace velorin {

// The perfect narcissistic numbers of order k found by testing every multiset of k digits,
// without pruning: the plain algorithm that narcissisticNumbers() is checked against, in the
// same order and form. k outside 1 to 24 throws std::invalid_argument.
std::vector<std::string> narcissisticNumbersPlain(int k);

} // namespace velorin
