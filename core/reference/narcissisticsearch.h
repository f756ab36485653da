#pragma once

#include <string>
#include <vector>

namespace velorin {

// The largest order the search handles: its sums are held exactly below 10^39.
inline constexpr int kMaxNarcissisticOrder = 39;

// Every perfect narcissistic number of order k: the numbers of exactly k digits that equal the
// sum of the k-th powers of their digits, in increasing order, as decimal texts. Order 1 counts
// "0" among its ten one-digit numbers. Found from scratch by enumerating digit multisets; k
// outside 1 to 39 throws std::invalid_argument.
std::vector<std::string> narcissisticNumbers(int k);

} // namespace velorin
