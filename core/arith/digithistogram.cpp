#include "arith/digithistogram.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velorin::detail {
namespace {

using Counts = std::array<std::uint32_t, 10>;

// Every variant keeps one byte counter per digit 1 to 9 and per byte of its vector: a compare
// marks the bytes that hold the digit, and the marked counters go up by one. A counter may count
// 255 times before it overflows, hence the flush into the totals every 255 blocks. The zeros are
// what the other digits leave: the caller derives them from the length.
constexpr int kBlocksPerFlush = 255;

#if defined(__SSE2__)
std::size_t countSse2(const char* data, std::size_t size, Counts& counts)
{
    constexpr std::size_t kBlock = 16;
    __m128i digit[10];
    for (int d = 1; d < 10; ++d)
        digit[d] = _mm_set1_epi8(static_cast<char>('0' + d));
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    while (i + kBlock <= size) {
        __m128i lanes[10];
        for (auto& lane : lanes)
            lane = zero;
        for (int blocks = 0; i + kBlock <= size && blocks < kBlocksPerFlush; i += kBlock, ++blocks) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            // A compare gives -1 where a byte holds the digit, so subtracting it counts.
            for (int d = 1; d < 10; ++d)
                lanes[d] = _mm_sub_epi8(lanes[d], _mm_cmpeq_epi8(chunk, digit[d]));
        }
        for (int d = 1; d < 10; ++d) {
            // The sum of absolute differences against zero adds the eight bytes of each half.
            const __m128i halves = _mm_sad_epu8(lanes[d], zero);
            counts[d] += static_cast<std::uint32_t>(_mm_cvtsi128_si32(halves))
                       + static_cast<std::uint32_t>(_mm_extract_epi16(halves, 4));
        }
    }
    return i;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) std::size_t countAvx2(const char* data, std::size_t size, Counts& counts)
{
    constexpr std::size_t kBlock = 32;
    __m256i digit[10];
    for (int d = 1; d < 10; ++d)
        digit[d] = _mm256_set1_epi8(static_cast<char>('0' + d));
    const __m256i zero = _mm256_setzero_si256();
    std::size_t i = 0;
    while (i + kBlock <= size) {
        __m256i lanes[10];
        for (auto& lane : lanes)
            lane = zero;
        for (int blocks = 0; i + kBlock <= size && blocks < kBlocksPerFlush; i += kBlock, ++blocks) {
            const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
            for (int d = 1; d < 10; ++d)
                lanes[d] = _mm256_sub_epi8(lanes[d], _mm256_cmpeq_epi8(chunk, digit[d]));
        }
        for (int d = 1; d < 10; ++d) {
            const __m256i quarters = _mm256_sad_epu8(lanes[d], zero);
            const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(quarters), _mm256_extracti128_si256(quarters, 1));
            counts[d] += static_cast<std::uint32_t>(_mm_cvtsi128_si64(halves))
                       + static_cast<std::uint32_t>(_mm_extract_epi64(halves, 1));
        }
    }
    return i;
}

VELORIN_AVX512_BEGIN
__attribute__((target("avx512f,avx512bw"))) std::size_t countAvx512(const char* data, std::size_t size, Counts& counts)
{
    constexpr std::size_t kBlock = 64;
    __m512i digit[10];
    for (int d = 1; d < 10; ++d)
        digit[d] = _mm512_set1_epi8(static_cast<char>('0' + d));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i one = _mm512_set1_epi8(1);
    std::size_t i = 0;
    while (i + kBlock <= size) {
        __m512i lanes[10];
        for (auto& lane : lanes)
            lane = zero;
        for (int blocks = 0; i + kBlock <= size && blocks < kBlocksPerFlush; i += kBlock, ++blocks) {
            const __m512i chunk = _mm512_loadu_si512(data + i);
            // The compare gives a mask, and the add counts the bytes it marks: two instructions.
            for (int d = 1; d < 10; ++d)
                lanes[d] = _mm512_mask_add_epi8(lanes[d], _mm512_cmpeq_epi8_mask(chunk, digit[d]), lanes[d], one);
        }
        for (int d = 1; d < 10; ++d)
            counts[d] += static_cast<std::uint32_t>(_mm512_reduce_add_epi64(_mm512_sad_epu8(lanes[d], zero)));
    }
    if (i < size) {
        // The last bytes in one masked load: the bytes it leaves out read as 0, which is no digit.
        const __m512i chunk = _mm512_maskz_loadu_epi8((~__mmask64{0}) >> (kBlock - (size - i)), data + i);
        for (int d = 1; d < 10; ++d)
            counts[d] += static_cast<std::uint32_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(chunk, digit[d])));
        i = size;
    }
    return i;
}
VELORIN_AVX512_END
#endif

} // namespace

std::array<std::uint32_t, 10> countDigits(std::string_view text, Isa isa)
{
    Counts counts{};
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    switch (isa) {
#if defined(__x86_64__)
    case Isa::Avx512:
        i = countAvx512(data, size, counts);
        break;
    case Isa::Avx2:
        i = countAvx2(data, size, counts);
        break;
#else
    case Isa::Avx512:
    case Isa::Avx2:
#endif
    case Isa::Baseline:
#if defined(__SSE2__)
        i = countSse2(data, size, counts);
#endif
        break;
    }
    for (; i < size; ++i)
        ++counts[static_cast<unsigned char>(data[i] - '0')];
    std::uint32_t nonzero = 0;
    for (int d = 1; d < 10; ++d)
        nonzero += counts[static_cast<std::size_t>(d)];
    counts[0] = static_cast<std::uint32_t>(size) - nonzero;
    return counts;
}

} // namespace velorin::detail
