#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The census of every cycle of T_k over the positive integers, and why it is complete.
//
// Let D be the largest digit count d with d · 9^k >= 10^(d−1). A number of d > D digits is at
// least 10^(d−1) > d · 9^k, and T_k of any number of at most d digits is at most d · 9^k; so
// the largest member M of a cycle, which is T_k of its predecessor (a number no larger than M),
// cannot have more than D digits, and no member can. Every member is T_k of another member,
// hence T_k of a multiset of at most D digits, or of exactly D places once zeros fill them
// (zeros add nothing). The image of such a multiset is at most D · 9^k < 10^D, a number of at
// most D digits again, so
//     f(m) = the multiset of the D-place digits of T_k(m)
// maps the C(D + 9, 9) multisets of D places into themselves. Its cycles are the cycles of T_k:
// the multisets of the members of a cycle of T_k go round under f in the same order, and the
// images of the multisets of a cycle of f go round under T_k, since T_k of a number is T_k of its
// multiset. The all-zero multiset is a cycle of its own, the value 0, which is not positive, and
// nothing else maps to it.
//
// So the census follows f from every multiset but the all-zero one, marking what it has visited
// with one bit per multiset, indexed by its rank in the combinatorial number system (never a set
// of values), and keeps each cycle once. First it follows f one step from every multiset and
// sets the bit of each image: the images of all multisets, which f takes into themselves and
// which hold every cycle. Then it walks from each image still set, and a walk that ends clears
// the bits of its path: a clear bit marks an image whose walk has ended once the cycle it leads
// to was recorded. A walk stops at a clear bit, or at an image of its own path, which it knows
// by a set of its own and where it has found a cycle; it never stops on the path of a walk still
// going, whose bits are set, so two walks that enter one cycle at different places cannot each
// stop on the other's path: both find the cycle, and cycles are kept by their smallest member.
// Every number is exact: for k <= 38, 38 · 9^38 < 10^38, so every sum is held whole.
namespace velorin {

inline constexpr int kMaxCensusPower = 38;

struct CensusProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

// Every cycle of T_k over the positive integers, for k from 1 to 38 (std::invalid_argument
// otherwise): each cycle its members as decimal texts, from its smallest member in iteration
// order; the cycles sorted by their smallest member. It runs on at most `threads` threads, >= 1
// (0 throws std::invalid_argument), and on no more than the machine runs at once; fewer for the
// small powers, where a thread would cost more to start than the work it took. The result does
// not depend on the thread count. progress, when set, is called from one thread at a time, now and
// then, with how much of the work is done: first with done 0, then about every hundredth of the
// total, last with done equal to total; done never decreases. An exception that it throws ends
// the census and comes out of this call.
std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress = {});

} // namespace velorin
