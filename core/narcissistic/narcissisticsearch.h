#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/workprogress.h"

namespace velorin {

// The largest order there is. A number of n digits is at least 10^(n-1), and the sum of the n-th
// powers of its digits at most n·9^n; from n = 61 on, n·9^n < 10^(n-1) (61·9^61 is about
// 0.99·10^60), so a number of 61 digits or more is larger than that sum and none is narcissistic.
inline constexpr int kMaxNarcissisticOrder = 60;

// Receives the perfect narcissistic numbers of one order k, in increasing order, as decimal
// texts; returns false to end the search there.
using NarcissisticOrderSink = std::function<bool(int k, std::vector<std::string> numbers)>;

// The complete search of the orders first to last: the numbers of exactly k digits that equal
// the sum of the k-th powers of their digits (order 1 counts "0" among its ten one-digit numbers),
// found from scratch by enumerating digit multisets on up to `threads` threads. Each order goes
// to the sink, from first to last, as soon as it and every order before it are complete, one
// call at a time but from whichever thread completes it; the lists do not depend on the thread
// count. After the sink returns false no more orders come. Orders outside 1 to 60, or
// first > last, throw std::invalid_argument. progress, when set, hears the tasks of the search
// that have ended out of all of them.
void searchNarcissisticNumbers(int first, int last, unsigned threads, const NarcissisticOrderSink& sink,
                               const ProgressSink& progress = {});

// The same, collected: one list per order from first to last.
std::vector<std::vector<std::string>> narcissisticNumbersOfOrders(int first, int last, unsigned threads);

// The same for the one order k.
std::vector<std::string> narcissisticNumbers(int k, unsigned threads);

} // namespace velorin
