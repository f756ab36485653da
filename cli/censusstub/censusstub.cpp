// A stand-in for the core's census engine, until it is part of the core: one thread, and only the
// powers whose sums fit 64 bits (k up to 14), with the same results as the engine. It follows
// T_k from the image of every digit multiset of D places, as the engine does, with a hash map of
// the values met in place of the engine's marks.

#include "cycles/census.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace velorin {
namespace {

using Value = std::uint64_t;

// Up to here D · 9^k, the largest image, stays below 2^64.
constexpr int kLargestPower = 14;

class Census {
public:
    Census(int k, const std::function<void(CensusProgress)>& progress) : m_progress(progress)
    {
        for (Value d = 0; d < 10; ++d) {
            m_powers[d] = 1;
            for (int i = 0; i < k; ++i)
                m_powers[d] *= d;
        }
        // D: the largest digit count d with d · 9^k >= 10^(d - 1).
        Value tenToD = 10;
        while (Value(m_places + 1) * m_powers[9] >= tenToD) {
            ++m_places;
            tenToD *= 10;
        }
        // C(D + 9, 9) multisets, the all-zero one left out.
        Value multisets = 1;
        for (Value i = 1; i <= 9; ++i)
            multisets = multisets * (Value(m_places) + i) / i;
        m_total = multisets - 1;
    }

    std::vector<std::vector<std::string>> run()
    {
        visit(9, 0, m_places);
        report();
        std::sort(m_cycles.begin(), m_cycles.end());
        std::vector<std::vector<std::string>> cycles;
        for (const auto& cycle : m_cycles) {
            std::vector<std::string> members;
            for (const Value member : cycle)
                members.push_back(std::to_string(member));
            cycles.push_back(std::move(members));
        }
        return cycles;
    }

private:
    Value image(Value v) const
    {
        Value sum = 0;
        for (; v != 0; v /= 10)
            sum += m_powers[v % 10];
        return sum;
    }

    // The counts of the digits above d are chosen, their powers add up to sum, places are left.
    void visit(int d, Value sum, int places)
    {
        if (d == 0) {
            if (places < m_places)
                follow(sum);
            return;
        }
        for (int count = 0; count <= places; ++count)
            visit(d - 1, sum + Value(count) * m_powers[d], places - count);
    }

    void follow(Value start)
    {
        if (++m_done % (1u << 14) == 0)
            report();
        const auto walk = static_cast<std::uint32_t>(m_done);
        std::vector<Value> path;
        Value v = start;
        for (auto seen = m_walkOf.find(v); seen == m_walkOf.end(); seen = m_walkOf.find(v)) {
            m_walkOf.emplace(v, walk);
            path.push_back(v);
            v = image(v);
        }
        if (m_walkOf[v] != walk)
            return;
        std::vector<Value> cycle(std::find(path.begin(), path.end(), v), path.end());
        std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
        m_cycles.push_back(std::move(cycle));
    }

    void report() const
    {
        if (m_progress)
            m_progress({m_done, m_total});
    }

    const std::function<void(CensusProgress)>& m_progress;
    std::array<Value, 10> m_powers{};
    int m_places = 1;
    Value m_total = 0;
    Value m_done = 0;
    std::unordered_map<Value, std::uint32_t> m_walkOf; // each value met, with the walk that met it first
    std::vector<std::vector<Value>> m_cycles;
};

} // namespace

std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress)
{
    if (k < 1 || k > 38)
        throw std::invalid_argument("censusOfCycles: k must lie between 1 and 38");
    if (threads < 1)
        throw std::invalid_argument("censusOfCycles: threads must be at least 1");
    if (k > kLargestPower)
        throw std::runtime_error("ce recensement provisoire ne va pas au-delà de k = " + std::to_string(kLargestPower));
    return Census(k, progress).run();
}

} // namespace velorin
