#include "arith/natural.h"

#include <array>
#include <cstring>

namespace velorin::detail {
namespace {

void multiplySmall(Natural& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % kLimbBase);
        carry = v / kLimbBase;
    }
    while (carry) {
        n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
}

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

void writeNineDigits(std::uint32_t limb, char* out)
{
    const std::uint32_t low = limb % 100000000;
    out[0] = static_cast<char>('0' + limb / 100000000);
    std::memcpy(out + 1, &kQuads.chars[4 * (low / 10000)], 4);
    std::memcpy(out + 5, &kQuads.chars[4 * (low % 10000)], 4);
}

} // namespace

Natural smallPower(std::uint32_t base, std::int32_t exponent)
{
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
        multiplySmall(n, chunk);
        left -= chunkExponent;
    }
    std::uint32_t rest = 1;
    for (; left > 0; --left)
        rest *= base;
    multiplySmall(n, rest);
    return n;
}

void appendDecimal(const Natural& n, std::string& out)
{
    std::size_t top = n.size();
    while (top > 1 && n[top - 1] == 0)
        --top;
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

} // namespace velorin::detail
