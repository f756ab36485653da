#include "arith/limbs.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace velorin::detail {
namespace {

// "0000" to "9999": a limb prints as one digit and two table entries, with no chain of
// divisions, which matters because every iterate of a long search is printed.
struct Quads {
    std::array<char, 40000> chars{};
    constexpr Quads()
    {
        for (int i = 0; i < 10000; ++i) {
            chars[4 * i] = static_cast<char>('0' + i / 1000);
            chars[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
            chars[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
            chars[4 * i + 3] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr Quads kQuads;

void writeNineDigits(Limb limb, char* out)
{
    const Limb low = limb % 100000000;
    out[0] = static_cast<char>('0' + limb / 100000000);
    std::memcpy(out + 1, &kQuads.chars[4 * (low / 10000)], 4);
    std::memcpy(out + 5, &kQuads.chars[4 * (low % 10000)], 4);
}

} // namespace

std::size_t decimalLength(ConstLimbs n)
{
    const std::size_t top = significantLimbs(n);
    if (top == 0)
        return 1;
    std::size_t digits = 1;
    while (digits < kLimbDigits && n[top - 1] >= kPowersOfTen[digits])
        ++digits;
    return (top - 1) * kLimbDigits + digits;
}

namespace {

// The counts of the digits 1 to 9 of n, nonzero in all, completed with its zeros, which are what
// the other digits leave of its length: leading zero limbs have none. (The total comes with the
// counts rather than from them: summing counts just stored would wait for the stores.)
DigitCounts withZeros(DigitCounts counts, std::uint32_t nonzero, ConstLimbs n)
{
    counts[0] = static_cast<std::uint32_t>(decimalLength(n)) - nonzero;
    return counts;
}

// The counts of the digits 1 to 9 of n, with their total in place of the count of 0.
DigitCounts nonzeroDigitCounts(ConstLimbs n, Isa isa);

} // namespace

DigitCounts digitCounts(ConstLimbs n, Isa isa)
{
    const DigitCounts counts = nonzeroDigitCounts(n, isa);
    return withZeros(counts, counts[0], n);
}

void appendDecimal(ConstLimbs n, std::string& out)
{
    const std::size_t top = significantLimbs(n);
    if (top == 0) {
        out += '0';
        return;
    }
    out += std::to_string(n[top - 1]);
    const std::size_t start = out.size();
    out.resize(start + (top - 1) * kLimbDigits);
    char* cursor = out.data() + start;
    for (std::size_t i = top - 1; i-- > 0; cursor += kLimbDigits)
        writeNineDigits(n[i], cursor);
}


Natural naturalOf(std::string_view digits)
{
    Natural n;
    n.reserve(limbsForDigits(digits.size()));
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > kLimbDigits ? end - kLimbDigits : 0;
        Limb limb = 0;
        for (std::size_t i = start; i < end; ++i)
            limb = limb * 10 + static_cast<Limb>(digits[i] - '0');
        n.push_back(limb);
        end = start;
    }
    return n;
}

Natural smallPower(std::uint32_t base, std::int32_t exponent)
{
    if (exponent == 0)
        return Natural{1};
    if (base == 0)
        return Natural{0};
    if (base == 1)
        return Natural{1};
    // Multiply by the largest power of the base that stays a single limb, as few times as that
    // allows, then by the remainder.
    std::uint32_t chunk = 1;
    int chunkExponent = 0;
    while (std::uint64_t{chunk} * base < kLimbBase) {
        chunk *= base;
        ++chunkExponent;
    }
    Natural n{1};
    std::int32_t left = exponent;
    while (left >= chunkExponent) {
        multiplyBy(n, chunk);
        left -= chunkExponent;
    }
    std::uint32_t rest = 1;
    for (; left > 0; --left)
        rest *= base;
    multiplyBy(n, rest);
    return n;
}

void addTo(Natural& n, ConstLimbs m)
{
    m = m.first(significantLimbs(m));
    if (n.size() < m.size())
        n.resize(m.size(), 0);
    if (add(n, n, m) != 0)
        n.push_back(1);
}

void subtractFrom(Natural& n, ConstLimbs m)
{
    subtract(n, n, m.first(significantLimbs(m)));
}

void multiplyBy(Natural& n, std::uint32_t factor)
{
    for (Lane carry = multiply(n, factor); carry != 0; carry /= kLimbBase)
        n.push_back(static_cast<Limb>(carry % kLimbBase));
}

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

#if defined(__x86_64__)
namespace {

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

Rows countedRows(const Limb* limbs, std::size_t width, const std::array<std::size_t, 10>& significant,
                 const DigitCounts& counts)
{
    Rows rows;
    for (std::size_t d = 9; d >= 1; --d) {
        if (counts[d] == 0)
            continue;
        const auto r = static_cast<std::size_t>(rows.size++);
        rows.limbs[r] = limbs + d * width;
        rows.reach[r] = significant[d];
        rows.count[r] = counts[d];
    }
    rows.longest = rows.size > 0 ? rows.reach[0] : 0;
    return rows;
}

// The digits 1 to 9 of limbs are counted without a table, a vector of limbs at a time: a limb
// splits into its top digit and two groups of four by multiplications (the division of a 32-bit
// number by 10^4 as a 64-bit product and a shift); a group becomes a 16-bit binary fraction
// (group / 10^4, rounded up), whose digits come out one per multiplication by ten; and the
// digits, one a byte, are counted as the digits of a text are. The top digits of four vectors
// fill one vector before they are counted. Only how many there are of each digit matters, not
// their order.
constexpr std::uint64_t kByTenThousand = 0xD1B71759; // v / 10^4 = v × this >> 45 for any 32-bit v
constexpr int kByTenThousandShift = 45;
constexpr std::uint32_t kFraction = 429497; // ceil(group × 2^16 / 10^4) = (group × this + 65535) >> 16
constexpr std::size_t kWideCountLimbs = 56;

#define VELORIN_TARGET_AVX2 __attribute__((target("avx2")))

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

#undef VELORIN_TARGET_AVX2

VELORIN_AVX512_BEGIN
#define VELORIN_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))

// The first `left` of eight lanes.
VELORIN_TARGET_AVX512 __mmask8 firstLanes(std::size_t left)
{
    return left >= 8 ? __mmask8(0xFF) : static_cast<__mmask8>((1u << left) - 1);
}

VELORIN_TARGET_AVX512 void accumulateAvx512(Lane* lanes, const Rows& rows)
{
    constexpr std::size_t kVector = 8;
    __m512i count[9];
    for (int r = 0; r < rows.size; ++r)
        count[r] = _mm512_set1_epi64(static_cast<long long>(rows.count[r]));
    for (std::size_t i = 0; i < rows.longest; i += kVector) {
        // The last vector is masked to the lanes that remain.
        const __mmask8 mask = firstLanes(rows.longest - i);
        __m512i sum = _mm512_maskz_loadu_epi64(mask, lanes + i);
        for (int r = 0; r < rows.size && rows.reach[r] > i; ++r) {
            const __m256i limbs = _mm256_maskz_loadu_epi32(mask, rows.limbs[r] + i);
            sum = _mm512_add_epi64(sum, _mm512_mul_epu32(_mm512_cvtepu32_epi64(limbs), count[r]));
        }
        _mm512_mask_storeu_epi64(lanes + i, mask, sum);
    }
}

VELORIN_TARGET_AVX512 __m512i dividedByTenThousandAvx512(__m512i v)
{
    const __m512i magic = _mm512_set1_epi64(kByTenThousand);
    const __m512i even = _mm512_srli_epi64(_mm512_mul_epu32(v, magic), kByTenThousandShift);
    const __m512i odd = _mm512_srli_epi64(_mm512_mul_epu32(_mm512_srli_epi64(v, 32), magic), kByTenThousandShift);
    return _mm512_or_si512(even, _mm512_slli_epi64(odd, 32));
}

class LimbDigitsAvx512 {
public:
    VELORIN_TARGET_AVX512 LimbDigitsAvx512()
    {
        for (auto& counter : m_counters)
            counter = _mm512_setzero_si512();
        m_tops = _mm512_setzero_si512();
    }

    // Counts the digits 1 to 9 of sixteen limbs.
    VELORIN_TARGET_AVX512 void add(__m512i v)
    {
        const __m512i tenThousand = _mm512_set1_epi32(10000);
        const __m512i quotient = dividedByTenThousandAvx512(v);
        const __m512i low = _mm512_sub_epi32(v, _mm512_mullo_epi32(quotient, tenThousand));
        const __m512i top = dividedByTenThousandAvx512(quotient);
        const __m512i middle = _mm512_sub_epi32(quotient, _mm512_mullo_epi32(top, tenThousand));
        __m512i fractions = _mm512_or_si512(fraction(middle), _mm512_slli_epi32(fraction(low), 16));
        const __m512i ten = _mm512_set1_epi16(10);
        __m512i digits[4];
        for (auto& d : digits) {
            d = _mm512_mulhi_epu16(fractions, ten);
            fractions = _mm512_mullo_epi16(fractions, ten);
        }
        count(_mm512_packus_epi16(digits[0], digits[1]));
        count(_mm512_packus_epi16(digits[2], digits[3]));
        // The new top digits go into the highest sixteen bytes, the older ones move down.
        m_tops = _mm512_alignr_epi32(_mm512_zextsi128_si512(_mm512_cvtepi32_epi8(top)), m_tops, 4);
        if (++m_vectors % 4 == 0) {
            count(m_tops);
            m_tops = _mm512_setzero_si512();
        }
        if (m_vectors % kVectorsPerFlush == 0)
            flush();
    }

    VELORIN_TARGET_AVX512 DigitCounts nonzeroCounts()
    {
        if (m_vectors % 4 != 0)
            count(m_tops);
        flush();
        return m_counts;
    }

private:
    // A vector adds at most two to a byte counter, and the top digits at most one in four
    // vectors: after 100 vectors a counter is still below 256.
    static constexpr std::size_t kVectorsPerFlush = 100;

    static VELORIN_TARGET_AVX512 __m512i fraction(__m512i group)
    {
        return _mm512_srli_epi32(_mm512_add_epi32(_mm512_mullo_epi32(group, _mm512_set1_epi32(kFraction)),
                                                  _mm512_set1_epi32(0xFFFF)), 16);
    }
    // One byte counter per digit and byte of the vector: the compare marks the bytes that hold
    // the digit, and the marked counters go up by one.
    VELORIN_TARGET_AVX512 void count(__m512i digits)
    {
        const __m512i one = _mm512_set1_epi8(1);
        for (int d = 0; d < 9; ++d) {
            const __mmask64 marked = _mm512_cmpeq_epi8_mask(digits, _mm512_set1_epi8(static_cast<char>(d + 1)));
            m_counters[d] = _mm512_mask_add_epi8(m_counters[d], marked, m_counters[d], one);
        }
    }
    // The sums of a counter's eight bytes are below 2^11 and their sum over the vector below
    // 2^14: four digits share the 16-bit fields of one vector, and the three vectors are summed
    // together.
    VELORIN_TARGET_AVX512 void flush()
    {
        const __m512i zero = _mm512_setzero_si512();
        __m512i sums[9];
        for (int d = 0; d < 9; ++d) {
            sums[d] = _mm512_sad_epu8(m_counters[d], zero);
            m_counters[d] = zero;
        }
        const auto fields = [&](int first) VELORIN_TARGET_AVX512 {
            return _mm512_or_si512(_mm512_or_si512(sums[first], _mm512_slli_epi64(sums[first + 1], 16)),
                                   _mm512_or_si512(_mm512_slli_epi64(sums[first + 2], 32), _mm512_slli_epi64(sums[first + 3], 48)));
        };
        const __m512i low = fields(0);
        const __m512i high = fields(4);
        const __m512i pairs = _mm512_add_epi64(_mm512_unpacklo_epi64(low, high), _mm512_unpackhi_epi64(low, high));
        const __m512i nines = _mm512_add_epi64(_mm512_unpacklo_epi64(sums[8], zero), _mm512_unpackhi_epi64(sums[8], zero));
        const __m256i pairs4 = _mm256_add_epi64(_mm512_castsi512_si256(pairs), _mm512_extracti64x4_epi64(pairs, 1));
        const __m256i nines4 = _mm256_add_epi64(_mm512_castsi512_si256(nines), _mm512_extracti64x4_epi64(nines, 1));
        const __m128i pairs2 = _mm_add_epi64(_mm256_castsi256_si128(pairs4), _mm256_extracti128_si256(pairs4, 1));
        const __m128i nines2 = _mm_add_epi64(_mm256_castsi256_si128(nines4), _mm256_extracti128_si256(nines4, 1));
        const auto lowTotals = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs2));
        const auto highTotals = static_cast<std::uint64_t>(_mm_extract_epi64(pairs2, 1));
        const auto nineCount = static_cast<std::uint32_t>(_mm_cvtsi128_si64(nines2));
        m_counts[9] += nineCount;
        m_counts[0] += nineCount;
        for (std::size_t j = 0; j < 4; ++j) {
            const auto low = static_cast<std::uint32_t>((lowTotals >> (16 * j)) & 0xFFFF);
            const auto high = static_cast<std::uint32_t>((highTotals >> (16 * j)) & 0xFFFF);
            m_counts[1 + j] += low;
            m_counts[5 + j] += high;
            m_counts[0] += low + high;
        }
    }

    __m512i m_counters[9]; // digit d + 1
    __m512i m_tops;
    std::size_t m_vectors = 0;
    DigitCounts m_counts{}; // with the total of the digits 1 to 9 in place of the count of 0
};

VELORIN_TARGET_AVX512 DigitCounts nonzeroDigitCountsAvx512(ConstLimbs n)
{
    constexpr std::size_t kVector = 16;
    LimbDigitsAvx512 digits;
    for (std::size_t i = 0; i < n.size(); i += kVector) {
        const std::size_t left = n.size() - i;
        const __mmask16 mask = left >= kVector ? __mmask16(0xFFFF) : static_cast<__mmask16>((1u << left) - 1);
        // The lanes left out read as 0, which has no digit to count.
        digits.add(_mm512_maskz_loadu_epi32(mask, n.data() + i));
    }
    return digits.nonzeroCounts();
}

// The carry of eight lanes below 2^52 into limbs. The lanes are split into quotients and
// remainders by 10^9 through doubles, which hold such lanes exactly and give a quotient off by
// at most one, mended at once. A lane then takes the quotient of the lane below it (of the
// vector before, for the first); the result is below 2 × 10^9, so what is left is a carry of
// one, which goes on through lanes of 10^9 - 1 exactly as a carry goes through the bits of a
// binary sum: the masks of the lanes that produce a carry and of those that pass one on are
// added as integers. below and carry pass from one vector to the next.
struct CarryAvx512 {
    VELORIN_TARGET_AVX512 CarryAvx512() : below(_mm512_setzero_si512()) {}

    VELORIN_TARGET_AVX512 __m512i limbs(__m512i lanes)
    {
        const __m512i zero = _mm512_setzero_si512();
        const __m512i one = _mm512_set1_epi64(1);
        const __m512i base = _mm512_set1_epi64(kLimbBase);
        __m512i quotient = _mm512_cvttpd_epu64(_mm512_mul_pd(_mm512_cvtepu64_pd(lanes), _mm512_set1_pd(1e-9)));
        __m512i rest = _mm512_sub_epi64(lanes, _mm512_mul_epu32(quotient, base));
        const __mmask8 tooMany = _mm512_cmplt_epi64_mask(rest, zero);
        quotient = _mm512_mask_sub_epi64(quotient, tooMany, quotient, one);
        rest = _mm512_mask_add_epi64(rest, tooMany, rest, base);
        const __mmask8 tooFew = _mm512_cmpge_epu64_mask(rest, base);
        quotient = _mm512_mask_add_epi64(quotient, tooFew, quotient, one);
        rest = _mm512_mask_sub_epi64(rest, tooFew, rest, base);

        __m512i limb = _mm512_add_epi64(rest, _mm512_alignr_epi64(quotient, below, 7));
        below = quotient;
        const __mmask8 produces = _mm512_cmpge_epu64_mask(limb, base);
        limb = _mm512_mask_sub_epi64(limb, produces, limb, base);
        const __mmask8 passes = _mm512_cmpeq_epi64_mask(limb, _mm512_set1_epi64(kLimbBase - 1));
        const unsigned carries = ((unsigned{produces} << 1) | carry) + passes;
        const __mmask8 plusOne = static_cast<__mmask8>(carries ^ passes);
        carry = carries >> 8;
        limb = _mm512_mask_add_epi64(limb, plusOne, limb, one);
        return _mm512_mask_mov_epi64(limb, static_cast<__mmask8>(plusOne & passes), zero);
    }

    // What goes beyond the lanes once all are carried: the lane after `used` lanes of the last
    // vector, whose limbs were `last`.
    VELORIN_TARGET_AVX512 Lane out(__m512i last, std::size_t used) const
    {
        if (used < 8) {
            alignas(64) Lane lanes[8];
            _mm512_store_si512(lanes, last);
            return lanes[used];
        }
        alignas(64) Lane quotients[8];
        _mm512_store_si512(quotients, below);
        return quotients[7] + carry;
    }

    __m512i below;      // the quotients of the vector before
    unsigned carry = 0; // a carry of one into the next vector's first lane
};

VELORIN_TARGET_AVX512 Lane normaliseAvx512(Limbs to, std::span<const Lane> lanes)
{
    constexpr std::size_t kVector = 8;
    CarryAvx512 carry;
    __m512i limbs = _mm512_setzero_si512();
    std::size_t used = kVector;
    for (std::size_t i = 0; i < lanes.size(); i += kVector) {
        used = std::min(lanes.size() - i, kVector);
        const __mmask8 mask = firstLanes(used);
        limbs = carry.limbs(_mm512_maskz_loadu_epi64(mask, lanes.data() + i));
        _mm256_mask_storeu_epi32(to.data() + i, mask, _mm512_cvtepi64_epi32(limbs));
    }
    return carry.out(limbs, used);
}

// to = the sum of the rows, carried, in one pass and without lanes in memory (the counts add up
// to less than 2^22, so that the column sums stay below 2^52).
VELORIN_TARGET_AVX512 void sumAvx512(Limbs to, const Rows& rows)
{
    constexpr std::size_t kVector = 8;
    __m512i count[9];
    const auto& row = rows.limbs;
    for (int r = 0; r < rows.size; ++r)
        count[r] = _mm512_set1_epi64(static_cast<long long>(rows.count[r]));
    int reaching = rows.size; // the rows that reach the vector
    CarryAvx512 carry;
    for (std::size_t i = 0; i < to.size(); i += kVector) {
        while (reaching > 0 && rows.reach[static_cast<std::size_t>(reaching - 1)] <= i)
            --reaching;
        // A row that reaches the vector holds all of it: its stride is whole vectors. The rows
        // that reach it are the first ones, taken without a loop.
        __m512i sum = _mm512_setzero_si512();
        const auto add = [&](int r) VELORIN_TARGET_AVX512 {
            const __m512i limbs = _mm512_cvtepu32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row[r] + i)));
            sum = _mm512_add_epi64(sum, _mm512_mul_epu32(limbs, count[r]));
        };
        switch (reaching) {
        case 9: add(8); [[fallthrough]];
        case 8: add(7); [[fallthrough]];
        case 7: add(6); [[fallthrough]];
        case 6: add(5); [[fallthrough]];
        case 5: add(4); [[fallthrough]];
        case 4: add(3); [[fallthrough]];
        case 3: add(2); [[fallthrough]];
        case 2: add(1); [[fallthrough]];
        case 1: add(0); [[fallthrough]];
        default: break;
        }
        _mm256_mask_storeu_epi32(to.data() + i, firstLanes(to.size() - i), _mm512_cvtepi64_epi32(carry.limbs(sum)));
    }
}

// Counts the digits 1 to 9 among bytes of the values 0 to 9, 64 at a time, without a compare:
// a byte shuffle maps each digit of a pair (1 and 2, 3 and 4, ..., 9 alone) to 1 and to 64, and
// the sums of eight bytes add them up, c_a + 64 c_b in each 64-bit lane. Eight bytes hold at
// most eight of a digit, so seven vectors keep c_a below 64; then the two are parted.
class DigitByteTally {
public:
    VELORIN_TARGET_AVX512 DigitByteTally()
    {
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            m_pairs[p] = _mm512_setzero_si512();
            m_first[p] = _mm512_setzero_si512();
            m_second[p] = _mm512_setzero_si512();
        }
    }

    [[gnu::always_inline]] VELORIN_TARGET_AVX512 void add(__m512i bytes)
    {
        const __m512i zero = _mm512_setzero_si512();
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            const __m512i table = _mm512_broadcast_i32x4(_mm_setr_epi8(
                0, p == 0 ? 1 : 0, p == 0 ? 64 : 0, p == 1 ? 1 : 0, p == 1 ? 64 : 0, p == 2 ? 1 : 0, p == 2 ? 64 : 0,
                p == 3 ? 1 : 0, p == 3 ? 64 : 0, p == 4 ? 1 : 0, 0, 0, 0, 0, 0, 0));
            m_pairs[p] = _mm512_add_epi64(m_pairs[p], _mm512_sad_epu8(_mm512_shuffle_epi8(table, bytes), zero));
        }
        if (++m_vectors == kVectorsPerPart)
            part();
    }

    // counts[1] to counts[9]; counts[0] is not written.
    [[gnu::always_inline]] VELORIN_TARGET_AVX512 void counts(DigitCounts& counts)
    {
        part();
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            // Both counts of the pair in one lane, then the lanes summed.
            __m512i both = _mm512_or_si512(m_first[p], _mm512_slli_epi64(m_second[p], 32));
            both = _mm512_add_epi64(both, _mm512_shuffle_i64x2(both, both, _MM_SHUFFLE(1, 0, 3, 2)));
            both = _mm512_add_epi64(both, _mm512_shuffle_i64x2(both, both, _MM_SHUFFLE(2, 3, 0, 1)));
            both = _mm512_add_epi64(both, _mm512_shuffle_epi32(both, _MM_PERM_BADC));
            const auto sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm512_castsi512_si128(both)));
            counts[static_cast<std::size_t>(2 * p + 1)] = static_cast<std::uint32_t>(sum);
            if (p < 4)
                counts[static_cast<std::size_t>(2 * p + 2)] = static_cast<std::uint32_t>(sum >> 32);
        }
    }

private:
    static constexpr int kPairs = 5;
    static constexpr int kVectorsPerPart = 7;

    [[gnu::always_inline]] VELORIN_TARGET_AVX512 void part()
    {
        const __m512i low = _mm512_set1_epi64(63);
        #pragma GCC unroll 5
        for (int p = 0; p < kPairs; ++p) {
            m_first[p] = _mm512_add_epi64(m_first[p], _mm512_and_si512(m_pairs[p], low));
            m_second[p] = _mm512_add_epi64(m_second[p], _mm512_srli_epi64(m_pairs[p], 6));
            m_pairs[p] = _mm512_setzero_si512();
        }
        m_vectors = 0;
    }

    __m512i m_pairs[kPairs];
    __m512i m_first[kPairs];
    __m512i m_second[kPairs];
    int m_vectors = 0;
};

// Byte 4 of each lane moved to byte At, the rest of the lane cleared.
template <int At>
[[gnu::always_inline]] VELORIN_TARGET_AVX512 inline __m512i byteAt(__m512i product)
{
    const __m512i moved = At <= 4 ? _mm512_srli_epi64(product, 32 - 8 * At) : _mm512_slli_epi64(product, 8 * At - 32);
    return _mm512_and_si512(moved, _mm512_set1_epi64(static_cast<long long>(std::uint64_t{0xFF} << (8 * At))));
}

// One step of an iteration of T_k: to = Σ counts[d] × d^k and the counts of its digits 1 to 9,
// from the rows of the table as doubles, a vector of eight limbs at a time, without a limb going
// through memory before it is counted.
//
// The sum. Fewer than 2^21 digits in all keep every lane below 2^51, where doubles add and
// multiply integers exactly. Its quotient by 10^9 is floor(lane × c) for c, the double just above
// 10^-9: the excess, below 2^51 × 10^-25, never reaches the next whole number. A multiply-add
// onto 2^52, rounded down, gives that floor in one instruction (from 2^52 on, a double's unit is
// one). Each limb is then its lane's remainder plus the quotient of the lane below it; that is a
// limb whenever it stays below 10^9, and it goes beyond only when a remainder lies within the
// quotient below of 10^9, about once in a million lanes: the step then says so, and its caller
// carries the sum exactly.
//
// The digits. F = ceil(limb × 2^32 / 10^9), a 32-bit binary fraction above limb / 10^9 by less
// than 10^-9 (again through c and rounding up, F less than one and a little above the exact
// fraction), holds all nine digits: each product by ten brings the next one above bit 32, and
// the products by 10^3 and 10^6 start two more chains beside the first, so that the nine come in
// three multiplications' time. A digit is then byte 4 of its lane; the first eight of each limb
// are moved into one vector of bytes, the ninth ones of eight vectors into another, and every
// vector of bytes is counted by one compare per digit. Leading zeros, which would count as
// digits 0, are left to the caller: only the digits 1 to 9 are counted.
//
// Returns false, and leaves digits as they were, when the sum needs the exact carry; otherwise
// digits holds the counts of to's digits, as digitCounts(to) gives them. digits may be counts
// itself: counts is read first.
VELORIN_TARGET_AVX512 bool stepAvx512(Limbs to, std::size_t used, const double* rows, std::size_t stride,
                                      const DigitCounts& counts, DigitCounts& digits)
{
    constexpr std::size_t kVector = 8;
    __m512d count[9];
    for (std::size_t d = 1; d < 10; ++d)
        count[d - 1] = _mm512_set1_pd(static_cast<double>(counts[d]));
    const __m512d base = _mm512_set1_pd(kLimbBase);
    const __m512d byBase = _mm512_set1_pd(0x1.12e0be826d695p-30);     // just above 10^-9
    const __m512d toFraction = _mm512_set1_pd(0x1.12e0be826d695p+2); // just above 2^32 / 10^9
    const __m512d unit = _mm512_set1_pd(0x1p52);
    const __m512i ten = _mm512_set1_epi64(10);

    __m512d quotientsBelow = _mm512_setzero_pd();
    __mmask8 beyond = 0;
    __m512i ninths = _mm512_setzero_si512();
    DigitByteTally tally;
    std::size_t top = 0;                   // the highest limb that is not zero
    bool isZero = true;
    std::size_t i = 0;
    for (; i < used; i += kVector) {
        const double* row = rows + i;
        __m512d a = _mm512_mul_pd(_mm512_load_pd(row + stride), count[0]);
        __m512d b = _mm512_mul_pd(_mm512_load_pd(row + 2 * stride), count[1]);
        __m512d c = _mm512_mul_pd(_mm512_load_pd(row + 3 * stride), count[2]);
        a = _mm512_fmadd_pd(_mm512_load_pd(row + 4 * stride), count[3], a);
        b = _mm512_fmadd_pd(_mm512_load_pd(row + 5 * stride), count[4], b);
        c = _mm512_fmadd_pd(_mm512_load_pd(row + 6 * stride), count[5], c);
        a = _mm512_fmadd_pd(_mm512_load_pd(row + 7 * stride), count[6], a);
        b = _mm512_fmadd_pd(_mm512_load_pd(row + 8 * stride), count[7], b);
        c = _mm512_fmadd_pd(_mm512_load_pd(row + 9 * stride), count[8], c);
        const __m512d lanes = _mm512_add_pd(_mm512_add_pd(a, b), c);

        const __m512d quotients =
            _mm512_sub_pd(_mm512_fmadd_round_pd(lanes, byBase, unit, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC), unit);
        const __m512d rests = _mm512_fnmadd_pd(quotients, base, lanes);
        const __m512d limbs = _mm512_add_pd(rests, _mm512_castsi512_pd(_mm512_alignr_epi64(
                                                          _mm512_castpd_si512(quotients), _mm512_castpd_si512(quotientsBelow), 7)));
        quotientsBelow = quotients;
        beyond |= _mm512_cmp_pd_mask(limbs, base, _CMP_GE_OQ);
        // Whole numbers from 2^52 on hold their value in the low bits.
        const __m512i whole = _mm512_castpd_si512(_mm512_add_pd(limbs, unit));
        _mm256_mask_storeu_epi32(to.data() + i, firstLanes(to.size() - i), _mm512_cvtepi64_epi32(whole));
        if (const auto nonzero = static_cast<unsigned>(_mm512_cmp_pd_mask(limbs, _mm512_setzero_pd(), _CMP_NEQ_OQ))) {
            top = i + 31 - static_cast<std::size_t>(__builtin_clz(nonzero));
            isZero = false;
        }

        const __m512i f0 = _mm512_castpd_si512(
            _mm512_fmadd_round_pd(limbs, toFraction, unit, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
        const __m512i f3 = _mm512_mul_epu32(f0, _mm512_set1_epi64(1000));
        const __m512i f6 = _mm512_mul_epu32(f0, _mm512_set1_epi64(1000000));
        const __m512i p1 = _mm512_mul_epu32(f0, ten), p4 = _mm512_mul_epu32(f3, ten), p7 = _mm512_mul_epu32(f6, ten);
        const __m512i p2 = _mm512_mul_epu32(p1, ten), p5 = _mm512_mul_epu32(p4, ten), p8 = _mm512_mul_epu32(p7, ten);
        const __m512i p3 = _mm512_mul_epu32(p2, ten), p6 = _mm512_mul_epu32(p5, ten), p9 = _mm512_mul_epu32(p8, ten);
        const __m512i firstEight =
            _mm512_or_si512(_mm512_or_si512(_mm512_or_si512(byteAt<0>(p1), byteAt<1>(p2)), _mm512_or_si512(byteAt<2>(p3), byteAt<3>(p4))),
                            _mm512_or_si512(_mm512_or_si512(byteAt<4>(p5), byteAt<5>(p6)), _mm512_or_si512(byteAt<6>(p7), byteAt<7>(p8))));
        tally.add(firstEight);
        // The new ninth digits go into the highest eight bytes, the older ones move down.
        ninths = _mm512_alignr_epi64(_mm512_zextsi128_si512(_mm512_cvtepi64_epi8(_mm512_srli_epi64(p9, 32))), ninths, 1);
        if ((i / kVector) % 8 == 7) {
            tally.add(ninths);
            ninths = _mm512_setzero_si512();
        }
    }
    if ((i / kVector) % 8 != 0)
        tally.add(ninths);
    // The limbs that the sum cannot reach.
    for (; i < to.size(); i += kVector)
        _mm256_mask_storeu_epi32(to.data() + i, firstLanes(to.size() - i), _mm256_setzero_si256());
    if (beyond != 0)
        return false;
    tally.counts(digits);
    digits[0] = static_cast<std::uint32_t>(decimalLength(to.first(isZero ? 0 : top + 1)) - nonzeroDigits(digits));
    return true;
}

#undef VELORIN_TARGET_AVX512
VELORIN_AVX512_END

} // namespace
#endif

Lane normalise(Limbs to, std::span<const Lane> lanes, Isa isa)
{
#if defined(__x86_64__)
    if (isa == Isa::Avx512)
        return normaliseAvx512(to, lanes);
#else
    (void)isa;
#endif
    return carryLanes<Lane, Limb, kLimbBase>(to, lanes);
}

namespace {

DigitCounts nonzeroDigitCounts(ConstLimbs n, Isa isa)
{
#if defined(__x86_64__)
    // 256-bit vectors count these digits no faster than the tally does, and 512-bit ones only
    // from 56 limbs on: the tally starts at once, while the vectors pay for their
    // setup and, right after a sum stored the limbs, for reading them back whole.
    if (isa == Isa::Avx512 && n.size() >= kWideCountLimbs)
        return nonzeroDigitCountsAvx512(n);
#else
    (void)isa;
#endif
    NonzeroDigitTally tally;
    for (const Limb limb : n)
        tally.add(limb);
    DigitCounts counts = tally.counts();
    counts[0] = tally.nonzero();
    return counts;
}

} // namespace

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

// The AVX-512 sum pays for its setup from one whole vector of limbs on; narrower sums are the
// baseline's.
constexpr std::size_t kWideSumLimbs = 8;
// The wide step keeps its lanes below 2^51 with fewer digits than this.
constexpr std::uint64_t kWideStepDigits = std::uint64_t{1} << 21;

} // namespace

Isa DigitPowerTable::sumIsa(Limbs to, const DigitCounts& counts, Isa isa)
{
    if (isa == Isa::Avx512 && to.size() < kWideSumLimbs)
        return Isa::Baseline;
    // Sums of fewer counts keep their lanes below 2^52, where the wide carry is exact.
    return nonzeroDigits(counts) < kWideCarryDigits ? isa : Isa::Baseline;
}

void DigitPowerTable::sum(Limbs to, const DigitCounts& counts, Isa isa) const
{
    const Isa carryIsa = sumIsa(to, counts, isa);
#if defined(__x86_64__)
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
    if (isa == Isa::Avx512 && to.size() >= kWideSumLimbs) {
        const std::uint64_t total = nonzeroDigits(counts);
        if (total < kWideStepDigits) {
            // The sum is below total × 9^k, whose length bounds the limbs it can reach.
            const std::size_t length = m_nineDigits + decimalLength(total);
            if (stepAvx512(to, std::min(limbsForDigits(length), to.size()), m_wideRows.data(), m_stride, counts, digits))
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
    Lane carry = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Lane v = lanes[i] + carry;
        to[i] = static_cast<Limb>(v % kLimbBase);
        carry = v / kLimbBase;
        tally.add(to[i]);
    }
    const DigitCounts found = tally.counts();
    digits = withZeros(found, tally.nonzero(), to);
}

} // namespace velorin::detail
