// The AVX2 kernels of the number layer: the multiply-add of the ten powers, one step of an
// iteration, and the sum of two numbers with the counts of its digits.
#include "arith/limbkernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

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
// eight of a digit, so seven vectors keep c_a below 64; then the two are parted into the totals,
// which hold c_a in the low half of each 64-bit lane and c_b in the high half.
struct DigitTotalsAvx2 {
    static constexpr int kPairs = 5;
    static constexpr std::size_t kVectorsPerPart = 7;
    // The bytes of three vectors are added before their sums of eight: a byte then holds at most
    // three digits of a pair, 3 + 64 · 0 up to 0 + 64 · 3, below 256.
    static constexpr std::size_t kVectorsPerSum = 3;

    // Five stores, not a loop: a loop of stores would become a call to clear memory, slower for
    // 160 bytes than the stores themselves.
    VELORIN_TARGET_AVX2 DigitTotalsAvx2()
        : pairs{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                _mm256_setzero_si256()}
    {
    }

    // The shuffle of pair p: its first digit to 1, its second to 64, every other byte to 0.
    [[gnu::always_inline]] VELORIN_TARGET_AVX2 static __m256i pairTable(int p)
    {
        return _mm256_broadcastsi128_si256(_mm_setr_epi8(0, p == 0 ? 1 : 0, p == 0 ? 64 : 0, p == 1 ? 1 : 0,
                                                         p == 1 ? 64 : 0, p == 2 ? 1 : 0, p == 2 ? 64 : 0,
                                                         p == 3 ? 1 : 0, p == 3 ? 64 : 0, p == 4 ? 1 : 0, 0, 0, 0, 0,
                                                         0, 0));
    }

    // Parts the sums of eight bytes of pair p over at most seven vectors into the totals.
    [[gnu::always_inline]] VELORIN_TARGET_AVX2 void takePart(int p, __m256i sums)
    {
        const __m256i low = _mm256_set1_epi64x(63);
        pairs[p] = _mm256_add_epi64(pairs[p], _mm256_or_si256(_mm256_and_si256(sums, low),
                                                              _mm256_slli_epi64(_mm256_srli_epi64(sums, 6), 32)));
    }

    // Adds the digits of `vectors` vectors of bytes. The totals stay in memory, touched once in
    // seven vectors; the sums of the seven, the tables and the bytes fill the registers.
    VELORIN_TARGET_AVX2 void add(const std::uint8_t* bytes, std::size_t vectors)
    {
        const __m256i zero = _mm256_setzero_si256();
        __m256i table[kPairs];
        for (int p = 0; p < kPairs; ++p)
            table[p] = pairTable(p);
        for (std::size_t v = 0; v < vectors; v += kVectorsPerPart) {
            __m256i sums[kPairs];
            for (auto& sum : sums)
                sum = zero;
            const std::size_t end = std::min(vectors, v + kVectorsPerPart);
            std::size_t w = v;
            for (; w + kVectorsPerSum <= end; w += kVectorsPerSum) {
                const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32 * w));
                const __m256i y = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32 * w + 32));
                const __m256i z = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32 * w + 64));
                for (int p = 0; p < kPairs; ++p) {
                    const __m256i three = _mm256_add_epi8(
                        _mm256_add_epi8(_mm256_shuffle_epi8(table[p], x), _mm256_shuffle_epi8(table[p], y)),
                        _mm256_shuffle_epi8(table[p], z));
                    sums[p] = _mm256_add_epi64(sums[p], _mm256_sad_epu8(three, zero));
                }
            }
            for (; w < end; ++w) {
                const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32 * w));
                for (int p = 0; p < kPairs; ++p)
                    sums[p] = _mm256_add_epi64(sums[p], _mm256_sad_epu8(_mm256_shuffle_epi8(table[p], x), zero));
            }
            for (int p = 0; p < kPairs; ++p)
                takePart(p, sums[p]);
        }
    }

    // counts[1] to counts[9]; counts[0] is not written. Returns their total, from the registers.
    VELORIN_TARGET_AVX2 std::uint32_t counts(DigitCounts& counts) const
    {
        std::uint32_t total = 0;
        for (int p = 0; p < kPairs; ++p) {
            __m128i half = _mm_add_epi64(_mm256_castsi256_si128(pairs[p]), _mm256_extracti128_si256(pairs[p], 1));
            half = _mm_add_epi64(half, _mm_unpackhi_epi64(half, half));
            const auto sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half));
            counts[static_cast<std::size_t>(2 * p + 1)] = static_cast<std::uint32_t>(sum);
            total += static_cast<std::uint32_t>(sum) + static_cast<std::uint32_t>(sum >> 32);
            if (p < 4)
                counts[static_cast<std::size_t>(2 * p + 2)] = static_cast<std::uint32_t>(sum >> 32);
        }
        return total;
    }

    __m256i pairs[kPairs];
};

// ceil(group × 2^16 / 10^4) for groups below 10^4, in 32-bit lanes.
[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline __m256i fraction(__m256i group)
{
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(group, _mm256_set1_epi32(kFraction)),
                                              _mm256_set1_epi32(0xFFFF)), 16);
}

// v / 10^4 and v / 10^8 in 32-bit lanes, each as the high bits of a 64-bit product.
template <std::uint64_t kMagic, int kShift>
[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline __m256i dividedBy(__m256i v)
{
    const __m256i magic = _mm256_set1_epi64x(static_cast<long long>(kMagic));
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(v, magic), kShift);
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(v, 32), magic), kShift);
    return _mm256_or_si256(even, _mm256_slli_epi64(odd, 32));
}

[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline __m256i dividedByTenThousand(__m256i v)
{
    return dividedBy<kByTenThousand, kByTenThousandShift>(v);
}

// v / 10^8 = v × ceil(2^58 / 10^8) >> 58 for every v below 10^9 (checked for all of them).
[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline __m256i dividedByHundredMillion(__m256i v)
{
    return dividedBy<2882303762, 58>(v);
}

// The lanes from `left` on, of eight, for a masked load or store: the high bit set in the others.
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

// The digits of one vector of eight limbs below 10^9, split as limbkernels.h describes: the top
// digit and two groups of four, each group a 16-bit fraction whose digits come out one per
// multiplication by ten. The top digit and the two groups come from the limb side by side, and
// the four digits of a fraction f from f × 10^i (mod 2^16) side by side: one step's digits wait
// for its limbs, and the next step for its digits. Out come the bytes of the two groups and the
// top digits in 32-bit lanes.
struct LimbDigitsAvx2 {
    __m256i groups[2];
    __m256i tops;
};

// The top digits of eight limbs, and the fractions of their two groups of four: the middle
// group's in the low half of each 32-bit lane, the low group's in the high half.
struct LimbFractionsAvx2 {
    __m256i tops;
    __m256i fractions;
};

[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline LimbFractionsAvx2 limbFractions(__m256i limb)
{
    const __m256i tenThousand = _mm256_set1_epi32(10000);
    const __m256i quotient = dividedByTenThousand(limb);
    const __m256i top = dividedByHundredMillion(limb);
    const __m256i low = _mm256_sub_epi32(limb, _mm256_mullo_epi32(quotient, tenThousand));
    const __m256i middle = _mm256_sub_epi32(quotient, _mm256_mullo_epi32(top, tenThousand));
    return {top, _mm256_or_si256(fraction(middle), _mm256_slli_epi32(fraction(low), 16))};
}

// The four digits of each fraction, most significant first, in its 16-bit lane.
struct FractionDigitsAvx2 {
    __m256i digits[4];
};

[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline FractionDigitsAvx2 fractionDigits(__m256i fractions)
{
    const __m256i ten = _mm256_set1_epi16(10);
    return {{_mm256_mulhi_epu16(fractions, ten), _mm256_mulhi_epu16(_mm256_mullo_epi16(fractions, ten), ten),
             _mm256_mulhi_epu16(_mm256_mullo_epi16(fractions, _mm256_set1_epi16(100)), ten),
             _mm256_mulhi_epu16(_mm256_mullo_epi16(fractions, _mm256_set1_epi16(1000)), ten)}};
}

[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline LimbDigitsAvx2 splitLimbs(__m256i limb)
{
    const LimbFractionsAvx2 parts = limbFractions(limb);
    const FractionDigitsAvx2 d = fractionDigits(parts.fractions);
    return {{_mm256_packus_epi16(d.digits[0], d.digits[1]), _mm256_packus_epi16(d.digits[2], d.digits[3])}, parts.tops};
}

// Adds the digits 1 to 9 of n limbs below 10^9 into tally (the digits of larger limbs are counted
// wrongly, never out of bounds), split by splitLimbs(). The limbs of a chunk are split into digit
// bytes in a buffer, and the bytes counted after: each of the two loops then keeps its values in
// the sixteen registers that AVX2 has, which one loop doing both could not.
VELORIN_TARGET_AVX2 void countLimbDigits(const Limb* limbs, std::size_t n, DigitTotalsAvx2& totals)
{
    constexpr std::size_t kChunk = 64;
    // The digits of the groups, 64 bytes a vector of limbs, then the top digits, 32 bytes for
    // four vectors of limbs.
    alignas(32) std::uint8_t bytes[kChunk * 8 + kChunk];
    alignas(32) std::uint32_t tops[kChunk];
    for (std::size_t start = 0; start < n; start += kChunk) {
        const std::size_t vectors = (std::min(kChunk, n - start) + 7) / 8;
        for (std::size_t v = 0; v < vectors; ++v) {
            const std::size_t at = start + 8 * v;
            // The lanes left out read as 0, which has no digit to count.
            const __m256i limb = at + 8 <= n ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + at))
                                             : _mm256_maskload_epi32(reinterpret_cast<const int*>(limbs + at), firstLimbs(n - at));
            const LimbDigitsAvx2 digits = splitLimbs(limb);
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytes + 64 * v), digits.groups[0]);
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytes + 64 * v + 32), digits.groups[1]);
            _mm256_store_si256(reinterpret_cast<__m256i*>(tops + 8 * v), digits.tops);
        }
        // Four vectors of top digits make one of bytes; the vectors after the last are zeros.
        for (std::size_t v = vectors; v % 4 != 0; ++v)
            _mm256_store_si256(reinterpret_cast<__m256i*>(tops + 8 * v), _mm256_setzero_si256());
        std::size_t counted = 2 * vectors;
        for (std::size_t v = 0; v < vectors; v += 4, ++counted) {
            const auto at = [&](std::size_t w) VELORIN_TARGET_AVX2 {
                return _mm256_load_si256(reinterpret_cast<const __m256i*>(tops + 8 * (v + w)));
            };
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytes + 32 * counted),
                               _mm256_packus_epi16(_mm256_packus_epi32(at(0), at(1)), _mm256_packus_epi32(at(2), at(3))));
        }
        totals.add(bytes, counted);
    }
}

// countLimbDigits() for n up to kFewLimbs, the length of the values of T_k up to about k = 220,
// in registers from the limbs to the totals: three vectors of limbs make seven of bytes, few
// enough for one part, and a step of an iteration waits for its counts.
constexpr std::size_t kFewLimbs = 24;

VELORIN_TARGET_AVX2 void countFewLimbDigits(const Limb* limbs, std::size_t n, DigitTotalsAvx2& totals)
{
    constexpr std::size_t kMost = kFewLimbs / 8;
    __m256i bytes[2 * kMost];
    __m256i tops[kMost];
    for (std::size_t v = 0; v < kMost; ++v) {
        const std::size_t at = 8 * v;
        // The lanes left out, and the vectors past n, read as 0, which has no digit to count.
        const __m256i limb = at + 8 <= n ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + at))
                           : at < n     ? _mm256_maskload_epi32(reinterpret_cast<const int*>(limbs + at), firstLimbs(n - at))
                                        : _mm256_setzero_si256();
        const LimbDigitsAvx2 digits = splitLimbs(limb);
        bytes[2 * v] = digits.groups[0];
        bytes[2 * v + 1] = digits.groups[1];
        tops[v] = digits.tops;
    }
    const __m256i topBytes = _mm256_packus_epi16(_mm256_packus_epi32(tops[0], tops[1]),
                                                 _mm256_packus_epi32(tops[2], _mm256_setzero_si256()));
    const __m256i zero = _mm256_setzero_si256();
    for (int p = 0; p < DigitTotalsAvx2::kPairs; ++p) {
        const __m256i table = DigitTotalsAvx2::pairTable(p);
        const auto shuffled = [&](__m256i x) VELORIN_TARGET_AVX2 { return _mm256_shuffle_epi8(table, x); };
        // Three vectors' bytes added hold at most three digits of a pair, below 256.
        const __m256i first = _mm256_add_epi8(_mm256_add_epi8(shuffled(bytes[0]), shuffled(bytes[1])), shuffled(bytes[2]));
        const __m256i second = _mm256_add_epi8(_mm256_add_epi8(shuffled(bytes[3]), shuffled(bytes[4])), shuffled(bytes[5]));
        totals.takePart(p, _mm256_add_epi64(_mm256_add_epi64(_mm256_sad_epu8(first, zero), _mm256_sad_epu8(second, zero)),
                                            _mm256_sad_epu8(shuffled(topBytes), zero)));
    }
}

} // namespace

// Eight limbs at a time, split by limbFractions(); the four digits of each group
// come out in order, most significant first, and two bytes of each pair of digits are joined so
// that one interleaving puts each limb's eight lower digits in one 64-bit lane.
VELORIN_TARGET_AVX2 void writeLimbDigitsAvx2(const Limb* n, std::size_t count, char* out)
{
    const __m256i zeroChar = _mm256_set1_epi8('0');
    // Where the lower digits of limb j of a vector lie in the two interleavings, stored one after
    // the other: limbs 0, 1, 4, 5 in the first, 2, 3, 6, 7 in the second.
    constexpr std::size_t kLane[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    alignas(32) char lower[64];
    alignas(32) std::uint32_t tops[8];
    for (std::size_t at = 0; at < count; at += 8) {
        const __m256i limb = at + 8 <= count ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(n + at))
                                             : _mm256_maskload_epi32(reinterpret_cast<const int*>(n + at), firstLimbs(count - at));
        const LimbFractionsAvx2 parts = limbFractions(limb);
        const FractionDigitsAvx2 d = fractionDigits(parts.fractions);
        const __m256i firstPairs = _mm256_or_si256(d.digits[0], _mm256_slli_epi16(d.digits[1], 8));
        const __m256i secondPairs = _mm256_or_si256(d.digits[2], _mm256_slli_epi16(d.digits[3], 8));
        _mm256_store_si256(reinterpret_cast<__m256i*>(lower),
                           _mm256_add_epi8(_mm256_unpacklo_epi16(firstPairs, secondPairs), zeroChar));
        _mm256_store_si256(reinterpret_cast<__m256i*>(lower + 32),
                           _mm256_add_epi8(_mm256_unpackhi_epi16(firstPairs, secondPairs), zeroChar));
        _mm256_store_si256(reinterpret_cast<__m256i*>(tops), parts.tops);
        const std::size_t limbs = std::min<std::size_t>(8, count - at);
        for (std::size_t j = 0; j < limbs; ++j) {
            char* const digits = out + (count - 1 - at - j) * kLimbDigits;
            digits[0] = static_cast<char>('0' + tops[j]);
            std::memcpy(digits + 1, lower + 8 * kLane[j], 8);
        }
    }
}

// One step of an iteration of T_k, as stepAvx512() makes it: the lanes of the sum as doubles,
// their quotients by 10^9 as floor(lane × c) for c just above 10^-9 (fewer than 2^21 digits keep
// every lane below 2^51, where the product is below 2^22 and its rounding, under half of 2^-30,
// cannot reach the next whole number, at least 10^-9 away), each limb its lane's remainder plus
// the quotient of the lane below, and the exact carry left to the caller when a limb reaches 10^9.
// AVX2 has four doubles to a vector: two vectors make the eight limbs that are stored together.
namespace {

// The step, with the counts of its image or (kCounts false) the sum alone.
template <bool kCounts>
[[gnu::always_inline]] VELORIN_TARGET_AVX2 inline bool wideStepAvx2(Limbs to, std::size_t used, const double* rows,
                                                                    std::size_t stride, const DigitCounts& counts,
                                                                    DigitCounts& digits)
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
    }
    // The limbs that the sum cannot reach.
    for (; i < to.size(); i += kVector)
        storeLimbs(to.data() + i, to.size() - i, _mm256_setzero_si256());
    if (_mm256_movemask_pd(beyond) != 0)
        return false;
    if constexpr (!kCounts) {
        (void)digits;
        return true;
    }
    // The limbs are counted once they are all known: the sum's loop needs every register.
    DigitTotalsAvx2 totals;
    if (used <= kFewLimbs)
        countFewLimbDigits(to.data(), used, totals);
    else
        countLimbDigits(to.data(), used, totals);
    const std::uint32_t nonzero = totals.counts(digits);
    digits[0] = static_cast<std::uint32_t>(decimalLength(to.first(used))) - nonzero;
    return true;
}

} // namespace

VELORIN_TARGET_AVX2 bool stepAvx2(Limbs to, std::size_t used, const double* rows, std::size_t stride,
                                  const DigitCounts& counts, DigitCounts& digits)
{
    return wideStepAvx2<true>(to, used, rows, stride, counts, digits);
}

VELORIN_TARGET_AVX2 bool wideSumAvx2(Limbs to, std::size_t used, const double* rows, std::size_t stride,
                                     const DigitCounts& counts)
{
    DigitCounts unused;
    return wideStepAvx2<false>(to, used, rows, stride, counts, unused);
}

namespace {

// to = a + b + carry over n limbs below 10^9, eight lanes at a time; returns the carry out. The
// carry goes as stepAvx512's does: a lane that reaches 10^9 produces a carry, one of 10^9 - 1
// passes one on, and adding the masks of the two as integers carries through the vector at once.
// to may be a or b.
VELORIN_TARGET_AVX2 unsigned addRange(Limb* to, const Limb* a, const Limb* b, std::size_t n, unsigned carry)
{
    constexpr std::size_t kVector = 8;
    const __m256i base = _mm256_set1_epi32(static_cast<int>(kLimbBase));
    const __m256i largest = _mm256_set1_epi32(static_cast<int>(kLimbBase - 1));
    const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    for (std::size_t i = 0; i < n; i += kVector) {
        // The lanes left out read as 0, which does not carry.
        const bool whole = i + kVector <= n;
        const __m256i mask = firstLimbs(n - i);
        const __m256i x = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(a + i), mask);
        const __m256i y = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(b + i), mask);
        // Below 2 × 10^9, the sums compare as signed 32-bit numbers.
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
        storeLimbs(to + i, n - i, _mm256_andnot_si256(_mm256_cmpeq_epi32(v, base), v));
    }
    return carry;
}

} // namespace

Limb addLimbsAvx2(Limbs to, ConstLimbs a, ConstLimbs b)
{
    return addRange(to.data(), a.data(), b.data(), to.size(), 0);
}

DigitCounts addCountingDigitsAvx2(Limbs to, ConstLimbs a, ConstLimbs b)
{
    const std::size_t n = to.size();
    DigitTotalsAvx2 totals;
    unsigned carry = 0;
    // A block of the sum is counted while it is still in the first-level cache.
    constexpr std::size_t kBlock = 512;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t size = std::min(n - start, kBlock);
        carry = addRange(to.data() + start, a.data() + start, b.data() + start, size, carry);
        countLimbDigits(to.data() + start, size, totals);
    }
    DigitCounts counts{};
    totals.counts(counts);
    return counts;
}

#undef VELORIN_TARGET_AVX2

} // namespace velorin::detail
#endif
