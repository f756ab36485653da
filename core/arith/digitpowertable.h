// DigitPowerTable: the ten powers d^k of one k in limbs, and the sums of count × d^k that T_k is
// made of, each with the kernels of the instruction set asked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "arith/isa.h"
#include "arith/limbs.h"

namespace velorin::detail {

// The ten powers 0^k … 9^k of one power k >= 1, each in the same number of limbs (the width), so
// that sums of them add limb by limb. The rows lie one after the other, 0^k first.
class DigitPowerTable {
public:
    DigitPowerTable() = default;
    // Each row holds the limbs of 9^k and headroom limbs more: a row's width then holds every
    // sum of fewer than (10^9)^headroom of the powers.
    explicit DigitPowerTable(std::int32_t k, std::size_t headroom = 0);

    std::size_t width() const { return m_width; }
    // d^k in width() limbs.
    ConstLimbs operator[](int d) const { return {m_limbs.data() + static_cast<std::size_t>(d) * m_stride, m_width}; }
    // d^k without its leading zero limbs.
    ConstLimbs significant(int d) const { return operator[](d).first(m_significant[static_cast<std::size_t>(d)]); }

    // lanes += Σ counts[d] × d^k, without carrying; lanes holds at least the significant limbs
    // of every power counted. This is the multiply-add of the ten powers that T_k is made of,
    // with the vectors of isa (which the processor must support).
    void accumulate(std::span<Lane> lanes, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // to = Σ counts[d] × d^k, carried; to has at least the significant limbs of every power
    // counted, and room for the sum.
    void sum(Limbs to, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // The same sum, and the counts of its digits as digitCounts(to) gives them, found in the
    // same pass: what one step of an iteration of T_k needs for the next.
    DigitCounts sumCountingDigits(Limbs to, const DigitCounts& counts, Isa isa = bestIsa()) const;
    // The same, the counts written into digits, which may be counts itself.
    void sumCountingDigits(Limbs to, const DigitCounts& counts, DigitCounts& digits, Isa isa = bestIsa()) const;
    // Whether n (of width() limbs) is Σ counts[d] × d^k (counts[0] is not read: 0^k is 0). The
    // sum is carried from the lowest limb up, and the test stops at the first limb that differs:
    // for nearly every candidate of a search, the lowest, which is therefore summed on its own.
    bool isSumOf(ConstLimbs n, const DigitCounts& counts) const
    {
        Lane low = 0;
        for (std::size_t d = 1; d < 10; ++d)
            low += Lane{counts[d]} * m_limbs[d * m_stride];
        if (low % kLimbBase != n[0])
            return false;
        Lane carry = low / kLimbBase;
        for (std::size_t i = 1; i < m_width; ++i) {
            Lane v = carry;
            for (std::size_t d = 1; d < 10; ++d)
                v += Lane{counts[d]} * m_limbs[d * m_stride + i];
            if (v % kLimbBase != n[i])
                return false;
            carry = v / kLimbBase;
        }
        return carry == 0;
    }

private:
    // The wide carry works in doubles, which hold the lanes of sums of fewer counts exactly.
    static constexpr std::uint64_t kWideCarryDigits = std::uint64_t{1} << 22;
    // The carry that a sum of counts into to takes, given the wanted isa.
    static Isa sumIsa(Limbs to, const DigitCounts& counts, Isa isa);
    // The limbs of to that the wide step's sum of counts can reach, or 0 when that step cannot
    // take it (too narrow a sum, or too many counts for its lanes).
    std::size_t wideStepLimbs(Limbs to, const DigitCounts& counts) const;

    // Whole vectors of doubles, for the rows that the wide step loads a vector at a time.
    template <typename T>
    struct VectorAligned {
        using value_type = T;
        VectorAligned() = default;
        template <typename U>
        VectorAligned(const VectorAligned<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{64})); }
        void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t{64}); }
        template <typename U>
        bool operator==(const VectorAligned<U>&) const { return true; }
    };

    std::size_t m_width = 0;
    // From one row to the next: the width rounded up to whole vectors of eight limbs, zeros after
    // each power, so that the wide sums read whole vectors of a row and nothing of the next.
    std::size_t m_stride = 0;
    std::array<std::size_t, 10> m_significant{};
    std::vector<Limb> m_limbs;
    // The same rows as doubles, which hold every limb exactly: the step of an iteration sums and
    // carries in the floating-point unit, whose multiply-add and rounding modes do in one
    // instruction what takes several on integers.
    std::vector<double, VectorAligned<double>> m_wideRows;
    std::size_t m_nineDigits = 0; // the digits of 9^k
};

} // namespace velorin::detail
