#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every positive integer x with T_k(x) = x, of any number of digits (the perfect digital
// invariants of order k), and why the search finds them all.
//
// Let D be the largest digit count d with d·9^k >= 10^(d−1). A number of d > D digits is at
// least 10^(d−1) > d·9^k, which is at least its image: it is no invariant. So every invariant
// has at most D digits. T_k of a number depends only on the multiset of its digits, so for every
// length d <= D the search chooses how many nines, eights, …, ones a number of d digits has,
// zeros filling the rest, and keeps a choice when the sum of its powers is a number of d digits
// whose own digits are that multiset. The counts are chosen from the 9s down; once those above a
// digit are chosen, every sum still reachable lies in an interval, and the digits that all of its
// numbers share in front belong to the multiset: a branch whose shared digits hold a digit above
// the current one more often than it was counted, or that need more places than are left, holds
// no invariant and is cut. A number is congruent to its digit sum modulo 9, which leaves one class
// of counts of twos, the last count that changes it. Nothing else is cut, so nothing is missed;
// every sum is held whole, in limbs of the number layer wide enough for D·9^k.
namespace velorin {

// The largest power the search accepts: its sums are held in at most 128 limbs of nine digits.
// Far below it the time is already out of reach: it doubles about every 15 orders.
inline constexpr int kMaxInvariantPower = 1000;

// D for k >= 1: the largest d with d·9^k >= 10^(d−1), computed exactly. 2 for k = 1, 3 for
// k = 2, 194 for k = 200. k outside 1 to kMaxInvariantPower throws std::invalid_argument.
int invariantDigitBound(int k);

// One share of the search: the part-th of `parts` (1 <= part <= parts). The subtrees of each
// order are numbered in a fixed order that depends on that order alone, and the share takes those
// whose number is part − 1 modulo parts; so the shares are disjoint, their union is the whole
// search, and a share is the same whatever the thread count or the orders searched with it.
struct InvariantShare {
    std::uint64_t part = 1;
    std::uint64_t parts = 1;
};

struct InvariantProgress {
    std::uint64_t done = 0;  // subtrees searched
    std::uint64_t total = 0; // subtrees of this share, every order counted
};

// Receives the invariants of one order k that the share holds, in increasing order, as decimal
// texts; returns false to end the search there.
using InvariantOrderSink = std::function<bool(int k, std::vector<std::string> numbers)>;

// The search of the orders first to last on up to `threads` threads (0 is taken as 1). Each order
// goes to the sink, from first to last, as soon as it and every order before it are complete,
// one call at a time but from whichever thread completes it; the lists do not depend on the
// thread count. progress, when set, is called under the same lock, first with done 0, then about
// every hundredth of the total, last with done equal to total. After the sink returns false no
// more orders come. Orders outside 1 to kMaxInvariantPower, first > last, or a share with
// part 0 or part > parts throw std::invalid_argument; an exception from the sink or progress
// ends the search and comes out of this call.
void searchInvariants(int first, int last, unsigned threads, InvariantShare share, const InvariantOrderSink& sink,
                      const std::function<void(InvariantProgress)>& progress = {});

// The same for the one order k, collected.
std::vector<std::string> invariantsOf(int k, unsigned threads, InvariantShare share = {});

} // namespace velorin
