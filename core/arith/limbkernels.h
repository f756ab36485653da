// What the kernel files of the number layer share (limbs_avx2.cpp, limbs_avx512.cpp) with the
// code that chooses among them (limbs.cpp, digitpowertable.cpp): the rows of a sum as the wide
// kernels walk them, the constants of the digit splitting and each kernel's entry point. Private
// to arith/.
//
// Every kernel is compiled with the target attribute of its own instruction set, function by
// function, and never the file with a wider -m flag: the inline functions of the headers that a
// kernel file includes would then be emitted for that set, and the linker could hand one of
// those copies to the baseline callers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "arith/limbs.h"

namespace velorin::detail {

// The wide variants of the multiply-add walk the lanes a vector at a time and add the counted
// rows into it while it stays in a register. A row is padded with zero limbs to whole vectors
// (the table's stride), so a vector that reaches past its significant limbs adds nothing and
// reads nothing of the next row; the rows of the small digits end early and are left out of the
// vectors beyond them. The rows are kept longest first (d^k grows with d), so the rows that
// reach a vector are always the first ones.
struct Rows {
    // The first `size` of each are set: the rest is never read, and not cleared at every step.
    std::array<const Limb*, 9> limbs;
    std::array<std::size_t, 9> reach; // significant limbs
    std::array<std::uint32_t, 9> count;
    int size = 0;
    std::size_t longest = 0; // the reach of the first row
};

// The counts of the digits 1 to 9 of n, nonzero in all, completed with its zeros, which are what
// the other digits leave of its length: leading zero limbs have none. (The total comes with the
// counts rather than from them: summing counts just stored would wait for the stores.)
inline DigitCounts withZeros(DigitCounts counts, std::uint32_t nonzero, ConstLimbs n)
{
    counts[0] = static_cast<std::uint32_t>(decimalLength(n)) - nonzero;
    return counts;
}

// The rows of the digits that counts holds, from the limbs of a table whose rows lie `stride`
// limbs apart.
Rows countedRows(const Limb* limbs, std::size_t stride, const std::array<std::size_t, 10>& significant,
                 const DigitCounts& counts);

// The digits 1 to 9 of limbs are counted without a table, a vector of limbs at a time: a limb
// splits into its top digit and two groups of four by multiplications (the division of a 32-bit
// number by 10^4 as a 64-bit product and a shift); a group becomes a 16-bit binary fraction
// (group / 10^4, rounded up), whose digits come out one per multiplication by ten; and the
// digits, one a byte, are counted as the digits of a text are. The top digits of four vectors
// fill one vector before they are counted. Only how many there are of each digit matters, not
// their order.
inline constexpr std::uint64_t kByTenThousand = 0xD1B71759; // v / 10^4 = v × this >> 45 for any 32-bit v
inline constexpr int kByTenThousandShift = 45;
inline constexpr std::uint32_t kFraction = 429497; // ceil(group × 2^16 / 10^4) = (group × this + 65535) >> 16
inline constexpr std::size_t kWideCountLimbs = 56;
// The wide step keeps its lanes below 2^51 with fewer digits than this.
inline constexpr std::uint64_t kWideStepDigits = std::uint64_t{1} << 21;

#if defined(__x86_64__)

// lanes += the counted rows, without carrying.
void accumulateAvx2(Lane* lanes, const Rows& rows);
void accumulateAvx512(Lane* lanes, const Rows& rows);

// One step of an iteration of T_k: to = Σ counts[d] × d^k and the counts of its digits, from the
// rows of the table as doubles (`stride` apart), over the first `used` limbs, which hold every
// limb the sum can reach; the digits of fewer than kWideStepDigits in all. Returns false, and
// leaves digits as they were, when the sum needs the exact carry; otherwise digits holds the
// counts of to's digits as digitCounts(to) gives them. digits may be counts itself.
bool stepAvx2(Limbs to, std::size_t used, const double* rows, std::size_t stride, const DigitCounts& counts,
              DigitCounts& digits);
bool stepAvx512(Limbs to, std::size_t used, const double* rows, std::size_t stride, const DigitCounts& counts,
                DigitCounts& digits);

// The sum of stepAvx2() alone, without the counts of its digits.
bool wideSumAvx2(Limbs to, std::size_t used, const double* rows, std::size_t stride, const DigitCounts& counts);

// The counts of the digits 1 to 9 of n, with their total in place of the count of 0.
DigitCounts nonzeroDigitCountsAvx512(ConstLimbs n);

// normalise() for lanes below 2^52.
Lane normaliseAvx512(Limbs to, std::span<const Lane> lanes);

// to = the sum of the rows, carried, for counts that add up to less than 2^22.
void sumAvx512(Limbs to, const Rows& rows);

// add(to, a, b, isa): to = a + b, all of one width; returns the carry out of the top limb.
Limb addLimbsAvx2(Limbs to, ConstLimbs a, ConstLimbs b);
Limb addLimbsAvx512(Limbs to, ConstLimbs a, ConstLimbs b);

// The decimal text of limbs n[0] to n[count - 1] below 10^9, nine digits each, n[count - 1]
// first: what follows the top limb in the text of a number.
void writeLimbDigitsAvx2(const Limb* n, std::size_t count, char* out);

// addCountingDigits(): to = a + b and the counts of the digits 1 to 9 of to (counts[0] is 0).
DigitCounts addCountingDigitsAvx2(Limbs to, ConstLimbs a, ConstLimbs b);
DigitCounts addCountingDigitsAvx512(Limbs to, ConstLimbs a, ConstLimbs b);

#endif

} // namespace velorin::detail
