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
//
// When the bits of every multiset do not fit the memory given, they are taken in slices of
// ranks, one pass each: a pass marks the images of its slice (following f from every multiset
// again) and walks from them; the images of the slices before are all done, those of the slices
// after are walked through without a mark, until the walk meets an image done, its own path or a
// cycle already found. The cycle with a member in a slice and none before is found in its pass.
// Every number is exact: the sums are held whole on decimal limbs, three up to k = 38, four up to
// k = 64, five up to k = 70, each range on the narrowest limbs, tallies and ranks that hold it.
namespace velorin {

// The powers of the census: up to 70, where each pass goes over C(78, 9) ≈ 1.8 · 10^11 multisets
// and the bits of all of them take 23 GB.
inline constexpr int kMaxCensusPower = 70;

struct CensusProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

// How a census of T_k runs within a memory budget: its bits in `passes` slices of `sliceRanks`
// ranks (the last one maybe fewer), beside `fixedBytes` of tables and of what each thread holds.
struct CensusPlan {
    std::uint64_t multisets = 0;  // C(D + 9, 9)
    std::uint64_t markBytes = 0;  // the bits of every multiset at once
    std::uint64_t fixedBytes = 0; // what the census holds beside its bits, about
    std::uint64_t passes = 0;     // 0 when even the smallest slice does not fit the budget
    std::uint64_t sliceRanks = 0;
    std::uint64_t leastBytes = 0; // the smallest budget that runs it: its bits in the most passes
    // What it holds at most, about: fixedBytes and the bits of a slice.
    std::uint64_t bytes() const { return fixedBytes + (sliceRanks + 63) / 64 * 8; }
};

// The plan of the census of T_k (k from 1 to 70, std::invalid_argument otherwise) on `threads`
// threads within `memory` bytes: its bits whole when they fit, or else in slices of at most
// (memory − fixedBytes) / 8 words each, as few and as equal as that allows, and never more than
// kMostCensusPasses of them: the smallest slice, of a 64th of the bits, must fit.
inline constexpr std::uint64_t kMostCensusPasses = 64;
CensusPlan censusPlan(int k, unsigned threads, std::uint64_t memory);

// The budget that a census takes unless told: half of the memory that the system has available.
std::uint64_t defaultCensusMemory();

// Every cycle of T_k over the positive integers, for k from 1 to 70 (std::invalid_argument
// otherwise): each cycle its members as decimal texts, from its smallest member in iteration
// order; the cycles sorted by their smallest member. It runs on at most `threads` threads, >= 1
// (0 throws std::invalid_argument), and on no more than the machine runs at once; fewer for the
// small powers, where a thread would cost more to start than the work it took. It holds about
// `memory` bytes at most, its bits in slices when they do not fit (see censusPlan; a budget
// below its leastBytes throws std::invalid_argument), and without it half of the memory
// available. The result depends neither on the thread count nor on the memory. progress, when
// set, is called from one thread at a time, now and then, with how much of the work is done:
// first with done 0, then about every hundredth of the total, last with done equal to total;
// done never decreases. An exception that it throws ends the census and comes out of this call.
std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress = {});
std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads, std::uint64_t memory,
                                                     const std::function<void(CensusProgress)>& progress = {});

} // namespace velorin
