#include "census/census.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "common/pages.h"
#include "common/taskpool.h"
#include "census/censusbits.h"
#include "census/censusimages.h"
#include "census/censusmap.h"
#include "census/censuswalks.h"

namespace velorin {
namespace {

using detail::CensusSum;

// The largest d with d · 9^k >= 10^(d − 1); five limbs hold both sides up to k = 70.
int placesFor(int k)
{
    using Wide = CensusSum<5>;
    int places = 1;
    for (;;) {
        const int d = places + 1;
        if (Wide::multiple(static_cast<std::uint32_t>(d), 9, k) < Wide::multiple(1, 10, d - 1))
            return places;
        places = d;
    }
}

std::uint64_t binomial(std::uint64_t n, std::uint64_t r)
{
    std::uint64_t c = 1;
    for (std::uint64_t i = 1; i <= r; ++i)
        c = c * (n - r + i) / i; // exact: c is C(n − r + i, i) after each step
    return c;
}

// A thread per 131,072 multisets at most, about a millisecond of work: below that, starting a
// thread costs more than the share of the work it would take, and on a busy machine more. And no
// more than the machine runs at once: the census waits on memory, and more threads would only
// add their stacks and their turns.
unsigned usedThreads(std::uint64_t multisets, unsigned threads)
{
    const unsigned most = std::min(threads, machineThreads());
    return static_cast<unsigned>(std::clamp<std::uint64_t>(multisets >> 17, 1, most));
}

// What a census holds beside its bits, generously: the program and its tables, and for each
// thread its stack, its walks and its buffers of ranks.
constexpr std::uint64_t kFixedBytes = std::uint64_t{16} << 20;
constexpr std::uint64_t kThreadBytes = std::uint64_t{1} << 20;

// The images are marked in one pass over every multiset, the walks go over the images only:
// the pass takes about two thirds of the time.
constexpr std::uint64_t kMarkWeight = 2;
constexpr std::uint64_t kWalkWeight = 1;

// Reports how much is done, from any thread, to one reporter at a time, at most about once per
// hundredth of the total; a thread that finds another one reporting goes on with its work.
class ProgressMeter {
public:
    ProgressMeter(const std::function<void(CensusProgress)>& report, std::uint64_t total)
        : m_report(report), m_total(total), m_step(std::max<std::uint64_t>(1, total / 100)), m_next(m_step)
    {
        if (m_report)
            m_report({0, m_total});
    }

    void advance(std::uint64_t units)
    {
        if (!m_report)
            return;
        const std::uint64_t done = m_done.fetch_add(units, std::memory_order_relaxed) + units;
        if (done < m_next.load(std::memory_order_relaxed))
            return;
        const std::unique_lock lock(m_lock, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        // Read under the lock, so that each report holds at least what the one before held.
        const std::uint64_t now = std::min(m_total, m_done.load(std::memory_order_relaxed));
        if (now < m_next.load(std::memory_order_relaxed))
            return;
        m_next.store(now + m_step, std::memory_order_relaxed);
        m_report({now, m_total});
    }

    void finish()
    {
        if (m_report)
            m_report({m_total, m_total});
    }

private:
    const std::function<void(CensusProgress)>& m_report;
    std::uint64_t m_total;
    std::uint64_t m_step;
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<std::uint64_t> m_next;
    std::mutex m_lock;
};

// The cycle through `member`, from its smallest member, by T_k on the values themselves.
template <typename Shape>
std::vector<typename Shape::Sum> cycleThrough(const detail::CensusMap<Shape>& map, const typename Shape::Sum& member)
{
    std::vector<typename Shape::Sum> cycle{member};
    for (auto next = map.image(map.tally(member)); !(next == member); next = map.image(map.tally(next)))
        cycle.push_back(next);
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    return cycle;
}

template <typename Shape>
std::vector<std::vector<std::string>> censusOn(int k, const CensusPlan& plan, unsigned threads,
                                               const std::function<void(CensusProgress)>& progress)
{
    using Sum = typename Shape::Sum;
    using Rank = typename Shape::Rank;
    const detail::CensusMap<Shape> map(k, placesFor(k));
    const std::uint64_t multisets = map.multisetCount();
    ProgressMeter meter(progress, (plan.passes * kMarkWeight + kWalkWeight) * multisets);

    // A cycle found by several walks, or through several of its members, is kept once, under its
    // smallest member, which also sorts the cycles. The ranks of the members of those found
    // stop the walks of the passes after that run into them outside their slice.
    std::map<Sum, std::vector<Sum>> cycles;
    std::set<Sum> seen;
    std::vector<Rank> known;
    for (std::uint64_t pass = 0; pass < plan.passes; ++pass) {
        const std::uint64_t first = pass * plan.sliceRanks;
        const detail::RankSlice<Rank> slice{static_cast<Rank>(first),
                                            static_cast<Rank>(std::min(plan.sliceRanks, multisets - first))};
        std::vector<Sum> members;
        {
            detail::CensusBits images(slice.size, threads);
            markImages(map, images, slice, threads, [&](std::uint64_t done) { meter.advance(kMarkWeight * done); });
            members = cycleMembers(map, images, slice, known, threads,
                                   [&](std::uint64_t done) { meter.advance(kWalkWeight * done); });
        }
        for (const Sum& member : members) {
            if (seen.count(member) != 0)
                continue;
            std::vector<Sum> cycle = cycleThrough(map, member);
            seen.insert(cycle.begin(), cycle.end());
            for (const Sum& value : cycle)
                known.push_back(map.rank(map.tally(value)));
            cycles.emplace(cycle.front(), std::move(cycle));
        }
        std::sort(known.begin(), known.end());
    }
    std::vector<std::vector<std::string>> census;
    census.reserve(cycles.size());
    for (const auto& [smallest, cycle] : cycles) {
        std::vector<std::string> texts;
        texts.reserve(cycle.size());
        for (const Sum& member : cycle)
            texts.push_back(member.text());
        census.push_back(std::move(texts));
    }
    meter.finish();
    return census;
}

void checkPower(int k)
{
    if (k < 1 || k > kMaxCensusPower)
        throw std::invalid_argument("censusOfCycles: power outside 1 to 70");
}

} // namespace

CensusPlan censusPlan(int k, unsigned threads, std::uint64_t memory)
{
    checkPower(k);
    CensusPlan plan;
    plan.multisets = binomial(static_cast<std::uint64_t>(placesFor(k)) + 9, 9);
    const std::uint64_t words = (plan.multisets + 63) / 64;
    plan.markBytes = 8 * words;
    plan.fixedBytes = kFixedBytes + kThreadBytes * usedThreads(plan.multisets, std::max(threads, 1u));
    const std::uint64_t leastWords = (words + kMostCensusPasses - 1) / kMostCensusPasses;
    plan.leastBytes = plan.fixedBytes + 8 * leastWords;
    const std::uint64_t room = memory > plan.fixedBytes ? (memory - plan.fixedBytes) / 8 : 0; // in words
    if (room < leastWords)
        return plan;
    // As few slices as fit, then as equal as they can be: whole words, the last one maybe less.
    const std::uint64_t sliceMost = std::min(room, words);
    plan.passes = (words + sliceMost - 1) / sliceMost;
    const std::uint64_t sliceWords = (words + plan.passes - 1) / plan.passes;
    plan.sliceRanks = std::min(plan.multisets, 64 * sliceWords);
    return plan;
}

std::uint64_t defaultCensusMemory()
{
    return availableMemory() / 2;
}

std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress)
{
    checkPower(k);
    return censusOfCycles(k, threads, defaultCensusMemory(), progress);
}

std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads, std::uint64_t memory,
                                                     const std::function<void(CensusProgress)>& progress)
{
    checkPower(k);
    if (threads == 0)
        throw std::invalid_argument("censusOfCycles: no thread to run on");
    const CensusPlan plan = censusPlan(k, threads, memory);
    if (plan.passes == 0)
        throw std::invalid_argument("censusOfCycles: not enough memory for the smallest slice");
    const unsigned used = usedThreads(plan.multisets, threads);
    if (k <= detail::NarrowShape::kMaxPower)
        return censusOn<detail::NarrowShape>(k, plan, used, progress);
    if (k <= detail::WideShape::kMaxPower)
        return censusOn<detail::WideShape>(k, plan, used, progress);
    return censusOn<detail::WidestShape>(k, plan, used, progress);
}

} // namespace velorin
