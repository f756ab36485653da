#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "arith/isa.h"
#include "common/taskpool.h"
#include "common/workprogress.h"
#include "fixedpoints/enumeration.h"
#include "fixedpoints/searchplan.h"

namespace velorin {

// The search of every enumeration from size 2 to plan.lastSize, with the candidate test of
// PfixeK: the image a of each candidate that leads to a fixed point, in the order of the
// candidates, as often as candidates lead to it. It gives exactly what the string test gives
// (StringCandidateTest), without texts: the digit-power sums of the candidates are built level by
// level during the enumeration, the nine prefix adds prefixLength × 9^k, and T_k(a) is taken
// from the counts of a's digits. Native 64-bit integers hold the sums while they fit, limbs of
// nine decimal digits beyond. The enumeration runs in subtrees on up to `threads` threads, and
// their lists are joined in the order of the subtrees: the result is the same on any number.
// progress, when set, hears the candidates examined out of all of them as subtrees end.
std::vector<std::string> fixedPointsOf(const SearchPlan& plan, unsigned threads, const ProgressSink& progress = {});

namespace detail {

// Whether no candidate of the plan can lead to a fixed point, its nines alone making every image
// larger than T_k of any number of its length: T_k(a) <= L × 9^k for a number a of L digits,
// while every image a is at least prefixLength × 9^k and at most (prefixLength + lastSize) × 9^k,
// whose length bounds L. When that length is below prefixLength, T_k(a) < a for every candidate.
// The k - 12 nines outgrow the digits of 9^k (about 0.954 k) from k = 340 on; for the powers up
// to 32767 that the search takes beyond it, the enumeration would find nothing.
bool imagesOutgrowTheirSums(const SearchPlan& plan);

// The two representations, for the benchmarks and the tests that pin each one down; the limbs
// with the vectors of isa (which the processor must support) where they pay.
bool nativeSearchFits(const SearchPlan& plan);
std::vector<std::string> nativeSearch(const SearchPlan& plan, unsigned threads, const ProgressSink& progress = {});
std::vector<std::string> limbSearch(const SearchPlan& plan, unsigned threads, const ProgressSink& progress = {},
                                    Isa isa = bestIsa());

// A search of less work than this (in nanoseconds, about) runs on the calling thread alone:
// starting threads and waiting for each to have run costs a fraction of a millisecond on a quiet
// machine and more on a busy one, as much as k = 11 takes on one thread. Beyond it, a thread is
// started for every kWorkPerThread.
inline constexpr std::int64_t kWorkOnOneThread = 2'000'000;
inline constexpr std::int64_t kWorkPerThread = 250'000;

// The threads that a search of about `work` nanoseconds runs on, of `threads` allowed (0 is 1).
constexpr unsigned threadsForWork(std::int64_t work, unsigned threads)
{
    if (work < kWorkOnOneThread)
        return 1;
    return static_cast<unsigned>(std::clamp<std::int64_t>(work / kWorkPerThread, 1, std::max(threads, 1u)));
}

// Runs the enumerations of sizes 2 to lastSize in subtrees on up to `threads` threads, each with
// the visitor that visitorFor(list) makes to put its fixed points into the subtree's own list,
// and joins the lists in the order of the subtrees. A candidate takes about
// nanosecondsPerCandidate; one thread runs one subtree per size, or, when progress is set, the
// subtrees of a few hundredths of the candidates each, so that the reports come evenly (the
// subtrees run one after the other as the sizes do).
template <typename MakeVisitor>
std::vector<std::string> searchInSubtrees(int lastSize, std::int64_t nanosecondsPerCandidate, unsigned threads,
                                          const MakeVisitor& visitorFor, const ProgressSink& progress = {})
{
    std::int64_t candidates = 0;
    for (int n = kFirstSize; n <= lastSize; ++n)
        candidates += candidateCount(n);
    threads = threadsForWork(candidates * nanosecondsPerCandidate, threads);
    // Sixteen subtrees a thread or more: their sizes differ, and a thread that is done with its
    // own takes the next.
    std::int64_t most = threads <= 1 ? candidates : std::max<std::int64_t>(candidates / (16 * std::int64_t{threads}), 1);
    if (progress)
        most = std::min(most, std::max<std::int64_t>(candidates / 200, 1));
    const std::vector<Subtree> parts = subtrees(kFirstSize, lastSize, most);
    std::vector<std::vector<std::string>> lists(parts.size());
    WorkProgress done(static_cast<std::uint64_t>(candidates), progress);
    done.start();
    runTasks(parts.size(), threads, [&](std::size_t i) {
        auto visitor = visitorFor(lists[i]);
        boucle(parts[i], visitor);
        done.ended(static_cast<std::uint64_t>(candidatesIn(parts[i])));
    });
    std::vector<std::string> found;
    for (auto& list : lists) {
        for (std::string& a : list)
            found.push_back(std::move(a));
    }
    return found;
}

} // namespace detail

} // namespace velorin
