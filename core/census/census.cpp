#include "census/census.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "common/taskpool.h"
#include "census/censusbits.h"
#include "census/censusimages.h"
#include "census/censusmap.h"
#include "census/censuswalks.h"

namespace velorin {
namespace {

using detail::CensusMap;
using detail::CensusSum;

// The largest d with d · 9^k >= 10^(d − 1).
int placesFor(int k)
{
    int places = 1;
    for (;;) {
        const int d = places + 1;
        if (CensusSum::multiple(static_cast<std::uint32_t>(d), 9, k) < CensusSum::multiple(1, 10, d - 1))
            return places;
        places = d;
    }
}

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
std::vector<CensusSum> cycleThrough(const CensusMap& map, const CensusSum& member)
{
    std::vector<CensusSum> cycle{member};
    for (CensusSum next = map.image(map.tally(member)); !(next == member); next = map.image(map.tally(next)))
        cycle.push_back(next);
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    return cycle;
}

} // namespace

std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress)
{
    if (k < 1 || k > kMaxCensusPower)
        throw std::invalid_argument("censusOfCycles: power outside 1 to 38");
    if (threads == 0)
        throw std::invalid_argument("censusOfCycles: no thread to run on");
    const CensusMap map(k, placesFor(k));
    const std::uint64_t multisets = map.multisetCount();
    ProgressMeter meter(progress, (kMarkWeight + kWalkWeight) * multisets);
    // A thread per 131,072 multisets at most, about a millisecond of work: below that, starting
    // a thread costs more than the share of the work it would take, and on a busy machine more.
    // And no more than the machine runs at once: the census waits on memory, and more threads
    // would only add their stacks and their turns.
    const unsigned most = std::min(threads, machineThreads());
    const auto used = static_cast<unsigned>(std::clamp<std::uint64_t>(multisets >> 17, 1, most));

    detail::CensusBits images(multisets, used);
    markImages(map, images, used, [&](std::uint64_t done) { meter.advance(kMarkWeight * done); });
    const std::vector<CensusSum> members =
        cycleMembers(map, images, used, [&](std::uint64_t done) { meter.advance(kWalkWeight * done); });

    // A cycle found by several walks, or through several of its members, is kept once, under its
    // smallest member, which also sorts the cycles.
    std::map<CensusSum, std::vector<CensusSum>> cycles;
    std::set<CensusSum> seen;
    for (const CensusSum& member : members) {
        if (seen.count(member) != 0)
            continue;
        std::vector<CensusSum> cycle = cycleThrough(map, member);
        seen.insert(cycle.begin(), cycle.end());
        cycles.emplace(cycle.front(), std::move(cycle));
    }
    std::vector<std::vector<std::string>> census;
    census.reserve(cycles.size());
    for (const auto& [smallest, cycle] : cycles) {
        std::vector<std::string> texts;
        texts.reserve(cycle.size());
        for (const CensusSum& member : cycle)
            texts.push_back(member.text());
        census.push_back(std::move(texts));
    }
    meter.finish();
    return census;
}

} // namespace velorin
