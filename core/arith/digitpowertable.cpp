// DigitPowerTable: the rows of the ten powers, and the choice among the kernels of their sums.
#include "arith/digitpowertable.h"

#include <algorithm>

#include "arith/limbkernels.h"

namespace velorin::detail {

DigitPowerTable::DigitPowerTable(std::int32_t k, std::size_t headroom)
{
    std::array<Natural, 10> powers;
    for (std::uint32_t d = 0; d < 10; ++d)
        powers[d] = smallPower(d, k);
    m_width = powers[9].size() + headroom;
    m_stride = (m_width + 7) / 8 * 8;
    m_limbs.assign(10 * m_stride, 0);
    for (std::size_t d = 0; d < 10; ++d) {
        std::copy(powers[d].begin(), powers[d].end(), m_limbs.begin() + static_cast<std::ptrdiff_t>(d * m_stride));
        m_significant[d] = significantLimbs(powers[d]);
    }
    m_wideRows.assign(m_limbs.begin(), m_limbs.end());
    m_nineDigits = decimalLength(powers[9]);
}

Rows countedRows(const Limb* limbs, std::size_t stride, const std::array<std::size_t, 10>& significant,
                 const DigitCounts& counts)
{
    Rows rows;
    for (std::size_t d = 9; d >= 1; --d) {
        if (counts[d] == 0)
            continue;
        const auto r = static_cast<std::size_t>(rows.size++);
        rows.limbs[r] = limbs + d * stride;
        rows.reach[r] = significant[d];
        rows.count[r] = counts[d];
    }
    rows.longest = rows.size > 0 ? rows.reach[0] : 0;
    return rows;
}

void DigitPowerTable::accumulate(std::span<Lane> lanes, const DigitCounts& counts, Isa isa) const
{
#if defined(__x86_64__)
    if (isa != Isa::Baseline) {
        const Rows rows = countedRows(m_limbs.data(), m_stride, m_significant, counts);
        if (isa == Isa::Avx512)
            accumulateAvx512(lanes.data(), rows);
        else
            accumulateAvx2(lanes.data(), rows);
        return;
    }
#else
    (void)isa;
#endif
    for (int d = 1; d < 10; ++d) {
        if (counts[static_cast<std::size_t>(d)] != 0)
            detail::accumulate(lanes, significant(d), counts[static_cast<std::size_t>(d)]);
    }
}

namespace {

// The AVX-512 sum and the wide steps pay for their setup from one whole vector of limbs on;
// narrower sums are the baseline's.
constexpr std::size_t kWideSumLimbs = 8;
} // namespace

Isa DigitPowerTable::sumIsa(Limbs to, const DigitCounts& counts, Isa isa)
{
    if (isa == Isa::Avx512 && to.size() < kWideSumLimbs)
        return Isa::Baseline;
    // Sums of fewer counts keep their lanes below 2^52, where the wide carry is exact.
    return nonzeroDigits(counts) < kWideCarryDigits ? isa : Isa::Baseline;
}

std::size_t DigitPowerTable::wideStepLimbs(Limbs to, const DigitCounts& counts) const
{
    if (to.size() < kWideSumLimbs)
        return 0;
    const std::uint64_t total = nonzeroDigits(counts);
    if (total >= kWideStepDigits)
        return 0;
    // The sum is below total × 9^k, whose length bounds the limbs it can reach.
    return std::min(limbsForDigits(m_nineDigits + decimalLength(total)), to.size());
}

void DigitPowerTable::sum(Limbs to, const DigitCounts& counts, Isa isa) const
{
    const Isa carryIsa = sumIsa(to, counts, isa);
#if defined(__x86_64__)
    // The step's sum in doubles, without its digit counts, where the step would take it.
    if (carryIsa == Isa::Avx2) {
        const std::size_t used = wideStepLimbs(to, counts);
        if (used != 0 && wideSumAvx2(to, used, m_wideRows.data(), m_stride, counts))
            return;
    }
    if (carryIsa == Isa::Avx512) {
        sumAvx512(to, countedRows(m_limbs.data(), m_stride, m_significant, counts));
        return;
    }
#endif
    // The lanes live as long as the thread, so that an iteration of a million steps does not
    // allocate at every step.
    thread_local std::vector<Lane> lanes;
    lanes.assign(to.size(), 0);
    accumulate(lanes, counts, carryIsa);
    normalise(to, lanes, carryIsa);
}

DigitCounts DigitPowerTable::sumCountingDigits(Limbs to, const DigitCounts& counts, Isa isa) const
{
    DigitCounts digits;
    sumCountingDigits(to, counts, digits, isa);
    return digits;
}

void DigitPowerTable::sumCountingDigits(Limbs to, const DigitCounts& counts, DigitCounts& digits, Isa isa) const
{
#if defined(__x86_64__)
    if (isa != Isa::Baseline) {
        if (const std::size_t used = wideStepLimbs(to, counts); used != 0) {
            const auto step = isa == Isa::Avx512 ? stepAvx512 : stepAvx2;
            if (step(to, used, m_wideRows.data(), m_stride, counts, digits))
                return;
        }
    }
#endif
    const Isa wide = sumIsa(to, counts, isa);
    if (wide == Isa::Avx512) {
        sum(to, counts, isa);
        digits = digitCounts(to, isa);
        return;
    }
    // The limbs are counted as they come out of the carry: their lookups do not wait for it.
    thread_local std::vector<Lane> lanes;
    lanes.assign(to.size(), 0);
    accumulate(lanes, counts, wide);
    NonzeroDigitTally tally;
    carryLanes<Lane, Limb, kLimbBase>(to, std::span<const Lane>(lanes), [&](Limb limb) { tally.add(limb); });
    const DigitCounts found = tally.counts();
    digits = withZeros(found, tally.nonzero(), to);
}

} // namespace velorin::detail