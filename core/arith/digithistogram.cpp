#include "arith/digithistogram.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velorin::detail {

std::array<std::uint32_t, 10> countDigits(std::string_view text)
{
    std::array<std::uint32_t, 10> counts{};
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // One byte counter per digit and lane: a compare gives -1 where a lane holds the digit, so
    // subtracting it counts. A lane may count 255 times before its byte overflows, hence the
    // flush into the totals every 255 blocks.
    constexpr std::size_t kBlock = 16;
    constexpr int kBlocksPerFlush = 255;
    __m128i digit[10];
    for (int d = 0; d < 10; ++d)
        digit[d] = _mm_set1_epi8(static_cast<char>('0' + d));
    const __m128i zero = _mm_setzero_si128();
    while (i + kBlock <= size) {
        __m128i lanes[10];
        for (auto& lane : lanes)
            lane = zero;
        for (int blocks = 0; i + kBlock <= size && blocks < kBlocksPerFlush; i += kBlock, ++blocks) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            for (int d = 0; d < 10; ++d)
                lanes[d] = _mm_sub_epi8(lanes[d], _mm_cmpeq_epi8(chunk, digit[d]));
        }
        for (int d = 0; d < 10; ++d) {
            // The sum of absolute differences against zero adds the eight bytes of each half.
            const __m128i halves = _mm_sad_epu8(lanes[d], zero);
            counts[d] += static_cast<std::uint32_t>(_mm_cvtsi128_si32(halves))
                       + static_cast<std::uint32_t>(_mm_extract_epi16(halves, 4));
        }
    }
#endif
    for (; i < size; ++i)
        ++counts[static_cast<unsigned char>(data[i] - '0')];
    return counts;
}

} // namespace velorin::detail
