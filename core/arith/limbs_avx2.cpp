// The AVX2 kernels of the number layer: the multiply-add of the ten powers, one step of an
// iteration, and the sum of two numbers with the counts of its digits.
#include "arith/limbkernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

namespace velorin::detail {

#define VELORIN_TARGET_AVX2 __attribute__((target("avx2,fma")))

VELORIN_TARGET_AVX2 void accumulateAvx2(Lane* lanes, const Rows& rows)
{
    constexpr std::size_t kVector = 4;
    __m256i count[9];
    for (int r = 0; r < rows.size; ++r)
        count[r] = _mm256_set1_epi64x(static_cast<long long>(rows.count[r]));
    std::size_t i = 0;
    for (; i + kVector <= rows.longest; i += kVector) {
        __m256i sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + i));
        for (int r = 0; r < rows.size && rows.reach[r] > i; ++r) {
            const __m128i limbs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.limbs[r] + i));
            sum = _mm256_add_epi64(sum, _mm256_mul_epu32(_mm256_cvtepu32_epi64(limbs), count[r]));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + i), sum);
    }
    for (; i < rows.longest; ++i) {
        for (int r = 0; r < rows.size; ++r)
            lanes[i] += Lane{rows.limbs[r][i]} * rows.count[r];
    }
}

namespace {

// Counts the digits 1 to 9 among bytes of the values 0 to 9, 32 at a time, without a compare: a
// byte shuffle maps each digit of a pair (1 and 2, 3 and 4, ..., 9 alone) to 1 and to 64, and
// the sums of eight bytes add them up, c_a + 64 c_b in each 64-bit lane. Eight bytes hold at most
// eight of a digit, so seven vectors keep c_a below 64; then the two are parted.
class DigitBytesAvx2 {
public:
    VELORIN_TARGET_AVX2 DigitBytesAvx2()
    {
        for (int p = 0; p < kPairs; ++p) {
            m_pairs[p] = _mm256_setzero_si256();
            m_first[p] = _mm256_setzero_si256();
            m_second[p] = _mm256_setzero_si256();
        }
    }

    [[gnu::always_inline]] VELORIN_TARGET_AVX2 void add(__m256i bytes)
    {
        const __m256i zero = _mm256_setzero_si256();
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            const __m256i table = _mm256_broadcastsi128_si256(_mm_setr_epi8(
                0, p == 0 ? 1 : 0, p == 0 ? 64 : 0, p == 1 ? 1 : 0, p == 1 ? 64 : 0, p == 2 ? 1 : 0, p == 2 ? 64 : 0,
                p == 3 ? 1 : 0, p == 3 ? 64 : 0, p == 4 ? 1 : 0, 0, 0, 0, 0, 0, 0));
            m_pairs[p] = _mm256_add_epi64(m_pairs[p], _mm256_sad_epu8(_mm256_shuffle_epi8(table, bytes), zero));
        }
        if (++m_vectors == kVectorsPerPart)
            part();
    }

    // counts[1] to counts[9]; counts[0] is not written.
    VELORIN_TARGET_AVX2 void counts(DigitCounts& counts)
    {
        part();
        for (int p = 0; p < kPairs; ++p) {
            // Both counts of the pair in one lane, then the lanes summed.
            const __m256i both = _mm256_or_si256(m_first[p], _mm256_slli_epi64(m_second[p], 32));
            __m128i half = _mm_add_epi64(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
            half = _mm_add_epi64(half, _mm_unpackhi_epi64(half, half));
            const auto sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half));
            counts[static_cast<std::size_t>(2 * p + 1)] = static_cast<std::uint32_t>(sum);
            if (p < 4)
                counts[static_cast<std::size_t>(2 * p + 2)] = static_cast<std::uint32_t>(sum >> 32);
        }
    }

private:
    static constexpr int kPairs = 5;
    static constexpr int kVectorsPerPart = 7;

    [[gnu::always_inline]] VELORIN_TARGET_AVX2 void part()
    {
        const __m256i low = _mm256_set1_epi64x(63);
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            m_first[p] = _mm256_add_epi64(m_first[p], _mm256_and_si256(m_pairs[p], low));
            m_second[p] = _mm256_add_epi64(m_second[p], _mm256_srli_epi64(m_pairs[p], 6));
            m_pairs[p] = _mm256_setzero_si256();
        }
        m_vectors = 0;
    }

    __m256i m_pairs[kPairs];
    __m256i m_first[kPairs];
    __m256i m_second[kPairs];
    int m_vectors = 0;
};

[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline __m256i dividedByTenThousand(__m256i v)
{
    const __m256i magic = _mm256_set1_epi64x(static_cast<long long>(kByTenThousand));
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(v, magic), kByTenThousandShift);
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(v, 32), magic), kByTenThousandShift);
    return _mm256_or_si256(even, _mm256_slli_epi64(odd, 32));
}

// The digits 1 to 9 of eight limbs at a time, split as limbkernels.h describes: the
// top digit and two groups of four, each group a 16-bit fraction whose digits come out one per
// multiplication by ten. The top digits of four vectors share the bytes of one: each new one
// shifts the older ones up a byte of its 32-bit lane.
class LimbDigitsAvx2 {
public:
    VELORIN_TARGET_AVX2 LimbDigitsAvx2() : m_tops(_mm256_setzero_si256()) {}

    // The limbs must be below 10^9; the digits of larger ones are counted wrongly, not out of
    // bounds.
    [[gnu::always_inline]] VELORIN_TARGET_AVX2 void add(__m256i v)
    {
        const __m256i tenThousand = _mm256_set1_epi32(10000);
        const __m256i quotient = dividedByTenThousand(v);
        const __m256i low = _mm256_sub_epi32(v, _mm256_mullo_epi32(quotient, tenThousand));
        const __m256i top = dividedByTenThousand(quotient);
        const __m256i middle = _mm256_sub_epi32(quotient, _mm256_mullo_epi32(top, tenThousand));
        __m256i fractions = _mm256_or_si256(fraction(middle), _mm256_slli_epi32(fraction(low), 16));
        const __m256i ten = _mm256_set1_epi16(10);
        __m256i digits[4];
        for (auto& d : digits) {
            d = _mm256_mulhi_epu16(fractions, ten);
            fractions = _mm256_mullo_epi16(fractions, ten);
        }
        m_bytes.add(_mm256_packus_epi16(digits[0], digits[1]));
        m_bytes.add(_mm256_packus_epi16(digits[2], digits[3]));
        m_tops = _mm256_or_si256(_mm256_slli_epi32(m_tops, 8), top);
        if (++m_pending == 4) {
            m_bytes.add(m_tops);
            m_tops = _mm256_setzero_si256();
            m_pending = 0;
        }
    }

    // counts[1] to counts[9]; counts[0] is not written.
    VELORIN_TARGET_AVX2 void counts(DigitCounts& counts)
    {
        if (m_pending != 0)
            m_bytes.add(m_tops);
        m_bytes.counts(counts);
    }

private:
    [[gnu::always_inline]] static VELORIN_TARGET_AVX2 __m256i fraction(__m256i group)
    {
        return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(group, _mm256_set1_epi32(kFraction)),
                                                  _mm256_set1_epi32(0xFFFF)), 16);
    }

    DigitBytesAvx2 m_bytes;
    __m256i m_tops;
    int m_pending = 0;
};

// The lanes from `left` on, of eight, for a masked store: the high bit set in the others.
VELORIN_TARGET_AVX2 __m256i firstLimbs(std::size_t left)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(std::min<std::size_t>(left, 8))),
                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

VELORIN_TARGET_AVX2 void storeLimbs(Limb* to, std::size_t left, __m256i limbs)
{
    if (left >= 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), limbs);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(to), firstLimbs(left), limbs);
}

} // namespace

// One step of an iteration of T_k, as stepAvx512() makes it: the lanes of the sum as doubles,
// their quotients by 10^9 as floor(lane × c) for c just above 10^-9 (fewer than 2^21 digits keep
// every lane below 2^51, where the product is below 2^22 and its rounding, under half of 2^-30,
// cannot reach the next whole number, at least 10^-9 away), each limb its lane's remainder plus
// the quotient of the lane below, and the exact carry left to the caller when a limb reaches 10^9.
// AVX2 has four doubles to a vector: two vectors make the eight limbs that are stored and counted
// together.
VELORIN_TARGET_AVX2 bool stepAvx2(Limbs to, std::size_t used, const double* rows, std::size_t stride,
                                  const DigitCounts& counts, DigitCounts& digits)
{
    constexpr std::size_t kVector = 8;
    __m256d count[9];
    for (std::size_t d = 1; d < 10; ++d)
        count[d - 1] = _mm256_set1_pd(static_cast<double>(counts[d]));
    const __m256d base = _mm256_set1_pd(kLimbBase);
    const __m256d byBase = _mm256_set1_pd(0x1.12e0be826d695p-30); // just above 10^-9
    const __m256d unit = _mm256_set1_pd(0x1p52);
    const auto lanesAt = [&](const double* row) VELORIN_TARGET_AVX2 {
        __m256d a = _mm256_mul_pd(_mm256_load_pd(row + stride), count[0]);
        __m256d b = _mm256_mul_pd(_mm256_load_pd(row + 2 * stride), count[1]);
        __m256d c = _mm256_mul_pd(_mm256_load_pd(row + 3 * stride), count[2]);
        a = _mm256_fmadd_pd(_mm256_load_pd(row + 4 * stride), count[3], a);
        b = _mm256_fmadd_pd(_mm256_load_pd(row + 5 * stride), count[4], b);
        c = _mm256_fmadd_pd(_mm256_load_pd(row + 6 * stride), count[5], c);
        a = _mm256_fmadd_pd(_mm256_load_pd(row + 7 * stride), count[6], a);
        b = _mm256_fmadd_pd(_mm256_load_pd(row + 8 * stride), count[7], b);
        c = _mm256_fmadd_pd(_mm256_load_pd(row + 9 * stride), count[8], c);
        return _mm256_add_pd(_mm256_add_pd(a, b), c);
    };

    __m256d rotatedBelow = _mm256_setzero_pd(); // the quotients of the vector below, rotated up a lane
    __m256d beyond = _mm256_setzero_pd();
    LimbDigitsAvx2 tally;
    std::size_t top = 0; // the highest limb that is not zero
    bool isZero = true;
    std::size_t i = 0;
    for (; i < used; i += kVector) {
        const __m256d low = lanesAt(rows + i);
        const __m256d high = lanesAt(rows + i + 4);
        const __m256d lowQuotients = _mm256_floor_pd(_mm256_mul_pd(low, byBase));
        const __m256d highQuotients = _mm256_floor_pd(_mm256_mul_pd(high, byBase));
        // Rotated up a lane, each lane holds the quotient of the lane below it, but the first,
        // which takes the last of the vector before.
        const __m256d lowRotated = _mm256_permute4x64_pd(lowQuotients, _MM_SHUFFLE(2, 1, 0, 3));
        const __m256d highRotated = _mm256_permute4x64_pd(highQuotients, _MM_SHUFFLE(2, 1, 0, 3));
        const __m256d lowLimbs = _mm256_add_pd(_mm256_fnmadd_pd(lowQuotients, base, low), _mm256_blend_pd(lowRotated, rotatedBelow, 1));
        const __m256d highLimbs = _mm256_add_pd(_mm256_fnmadd_pd(highQuotients, base, high), _mm256_blend_pd(highRotated, lowRotated, 1));
        rotatedBelow = highRotated;
        beyond = _mm256_or_pd(beyond, _mm256_or_pd(_mm256_cmp_pd(lowLimbs, base, _CMP_GE_OQ), _mm256_cmp_pd(highLimbs, base, _CMP_GE_OQ)));
        // Whole numbers from 2^52 on hold their value in the low bits: the low halves of the
        // eight lanes, in order.
        const __m256 pairs = _mm256_shuffle_ps(_mm256_castpd_ps(_mm256_add_pd(lowLimbs, unit)),
                                               _mm256_castpd_ps(_mm256_add_pd(highLimbs, unit)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m256i limbs = _mm256_permute4x64_epi64(_mm256_castps_si256(pairs), _MM_SHUFFLE(3, 1, 2, 0));
        storeLimbs(to.data() + i, to.size() - i, limbs);
        const auto zeros = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(limbs, _mm256_setzero_si256()))));
        if (const unsigned nonzero = ~zeros & 0xFF) {
            top = i + 31 - static_cast<std::size_t>(__builtin_clz(nonzero));
            isZero = false;
        }
        tally.add(limbs);
    }
    // The limbs that the sum cannot reach.
    for (; i < to.size(); i += kVector)
        storeLimbs(to.data() + i, to.size() - i, _mm256_setzero_si256());
    if (_mm256_movemask_pd(beyond) != 0)
        return false;
    tally.counts(digits);
    digits[0] = static_cast<std::uint32_t>(decimalLength(to.first(isZero ? 0 : top + 1)) - nonzeroDigits(digits));
    return true;
}

// The sum of limbs below 10^9, eight lanes at a time, and its carry as stepAvx512's carry goes:
// a lane that reaches 10^9 produces a carry, one of 10^9 - 1 passes one on, and adding the masks
// of the two as integers carries through the vector at once.
VELORIN_TARGET_AVX2 DigitCounts addCountingDigitsAvx2(Limbs to, ConstLimbs a, ConstLimbs b)
{
    constexpr std::size_t kVector = 8;
    const __m256i base = _mm256_set1_epi32(static_cast<int>(kLimbBase));
    const __m256i largest = _mm256_set1_epi32(static_cast<int>(kLimbBase - 1));
    const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    unsigned carry = 0;
    LimbDigitsAvx2 tally;
    // Below 2 × 10^9, the sums compare as signed 32-bit numbers.
    const auto sumOf = [&](__m256i x, __m256i y) VELORIN_TARGET_AVX2 {
        __m256i v = _mm256_add_epi32(x, y);
        const __m256i produces = _mm256_cmpgt_epi32(v, largest);
        v = _mm256_sub_epi32(v, _mm256_and_si256(produces, base));
        const auto passes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(v, largest))));
        const unsigned carries = ((static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(produces))) << 1) | carry) + passes;
        const unsigned plusOne = (carries ^ passes) & 0xFF;
        carry = carries >> 8;
        const __m256i marked = _mm256_and_si256(_mm256_set1_epi32(static_cast<int>(plusOne)), bits);
        v = _mm256_sub_epi32(v, _mm256_cmpeq_epi32(marked, bits)); // the compare is -1 where a carry comes in
        // A lane of 10^9 - 1 that took a carry is 10^9, that is 0.
        return _mm256_andnot_si256(_mm256_cmpeq_epi32(v, base), v);
    };
    const std::size_t n = to.size();
    std::size_t i = 0;
    for (; i + kVector <= n; i += kVector) {
        const __m256i v = sumOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a.data() + i)),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.data() + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to.data() + i), v);
        tally.add(v);
    }
    if (i < n) {
        // The lanes left out read as 0, which neither carries nor has a digit to count.
        const __m256i mask = firstLimbs(n - i);
        const __m256i v = sumOf(_mm256_maskload_epi32(reinterpret_cast<const int*>(a.data() + i), mask),
                                _mm256_maskload_epi32(reinterpret_cast<const int*>(b.data() + i), mask));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(to.data() + i), mask, v);
        tally.add(v);
    }
    DigitCounts counts{};
    tally.counts(counts);
    return counts;
}

#undef VELORIN_TARGET_AVX2

} // namespace velorin::detail
#endif
