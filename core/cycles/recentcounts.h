#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arith/limbs.h"
#include "common/pages.h"

namespace velorin {

// The digit counts of the last values of a cycle search, by step. A cycle's record prints every
// member, each T_k of the counts of the member before it: with those counts at hand, the members
// are sums that do not wait for one another, where iterating again from the entry would repeat
// every step of the cycle, each waiting for the counts of the last.
//
// Nine counts of 16 bits a value (a value that T_k takes has at most 32767 digits, and the zeros
// do not enter the sum), for the last 2^17 values at most: 2.4 MB, taken from the system as the
// values come.
class RecentCounts {
public:
    static constexpr std::size_t kMostValues = std::size_t{1} << 17;

    RecentCounts() = default;
    // Room for the last `values` values, at most kMostValues.
    explicit RecentCounts(std::size_t values);

    // The counts of value `step`, made by T_k: the steps come in order, one after the other, and
    // each one replaces the oldest.
    void keep(std::int32_t step, const detail::DigitCounts& counts)
    {
        if (m_mask == 0)
            return;
        Compact& slot = entries()[static_cast<std::size_t>(step) & m_mask];
        for (std::size_t d = 1; d < 10; ++d)
            slot[d - 1] = static_cast<std::uint16_t>(detail::countOf(counts, d));
        m_last = step;
    }

    // Whether the counts of values from to to (from <= to + 1: none) are all held.
    bool holds(std::int32_t from, std::int32_t to) const
    {
        return m_mask != 0 && from >= 1 && to <= m_last && static_cast<std::size_t>(m_last - from) <= m_mask;
    }
    // The counts of value step, which holds(step, step); counts[0] is 0.
    detail::DigitCounts at(std::int32_t step) const
    {
        const Compact& slot = entries()[static_cast<std::size_t>(step) & m_mask];
        detail::DigitCounts counts{};
        for (std::size_t d = 1; d < 10; ++d)
            counts[d] = slot[d - 1];
        return counts;
    }

private:
    using Compact = std::array<std::uint16_t, 9>;
    Compact* entries() const { return static_cast<Compact*>(m_memory.data()); }

    ZeroPages m_memory;
    std::size_t m_mask = 0; // the values held less one, a power of two less one
    std::int32_t m_last = 0;
};

} // namespace velorin
