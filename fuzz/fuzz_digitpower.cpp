// The fast T_k against the digit-by-digit definition, on any power text and any argument, and
// the variants of its kernels (baseline, AVX2, AVX-512) against one another.
// Input: the power field's text, a line feed, then p (any bytes).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/isa.h"
#include "fuzzinput.h"
#include "models/literaldecimal.h"

namespace {

using namespace velorin;
using fuzz::fail;

// Beyond these the literal algorithm is too slow to run on every input: its cost grows with
// the length of p times k times the length of 9^k.
constexpr std::size_t kLiteralLength = 100;
constexpr std::int32_t kLiteralPower = 60;
// Up to this power the ten digit powers are checked one by one against PuisCalcul.
constexpr std::int32_t kLiteralDigitPower = 200;
// The ten powers of k cost time in k squared; above this power only the reading of the power is
// checked here (the tests cover T_k at the largest power).
constexpr std::int32_t kLargestPower = 3000;

bool isCanonical(const std::string& text)
{
    return !text.empty() && (text == "0" || text[0] != '0')
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void expectSameRefusal(const Refusal& got, const Refusal& expected)
{
    if (got.kind != expected.kind || got.detail != expected.detail || got.position != expected.position)
        fail("sommepuis refused differently from the checks it is made of", got.detail);
}

// T_k from the digit counts with the literal operations: sum of count × PuisCalcul(d, k).
std::string fromCounts(const std::string& p, std::int32_t k)
{
    std::array<std::int32_t, 10> counts{};
    for (const char c : p)
        ++counts[static_cast<unsigned char>(c - '0')];
    std::string sum = "0";
    for (int d = 1; d < 10; ++d)
        if (counts[d])
            sum = Plusplus(sum, MulCalcul(PuisCalcul(std::string(1, static_cast<char>('0' + d)), k), counts[d]));
    return sum;
}

// What T_k takes as p, from the rules themselves: digits only, at most 32767 of them. The first
// byte that is no digit is refused whatever the length, at its position among the characters,
// which are all one-byte digits before it; only then the length.
void expectArgumentRule(const std::string& p, const Refusal& got)
{
    constexpr std::size_t kMostDigits = 32767;
    const std::size_t first = p.find_first_not_of("0123456789");
    if (first != std::string::npos) {
        // A byte that continues a UTF-8 sequence starts no character; a field never holds one
        // alone, and where it is counted is left to the program.
        // The refusal quotes the whole character, and which stray bytes it takes along is left to
        // the program too: an ASCII character is quoted alone when a character starts after it.
        const auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80; };
        const bool starts = !isContinuation(first);
        const bool alone = static_cast<unsigned char>(p[first]) < 0x80 && (first + 1 == p.size() || !isContinuation(first + 1));
        if (got.kind != Refusal::Kind::NotADigit || (starts && got.position != static_cast<std::int64_t>(first) + 1)
            || (alone && got.detail != p.substr(first, 1)))
            fail("a p with a character that is no digit was not refused at that character", got.detail);
    } else if (p.size() > kMostDigits) {
        if (got.kind != Refusal::Kind::TooManyDigits || got.position != static_cast<std::int64_t>(p.size()))
            fail("a p of more than 32767 digits was not refused", std::to_string(p.size()));
    } else if (got) {
        fail("a p of digits only, at most 32767 of them, was refused", got.detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz::splitLines(fuzz::bytes(data, size), 1);
    const std::string& power = parts[0];
    const std::string& p = parts[1];
    const PowerReading reading = readPower(power);
    if (!reading.refusal && reading.k > kLargestPower)
        return 0;
    const Image fast = sommepuis(p, power);

    if (isZeroLike(p)) {
        if (fast.refusal || fast.text != "0")
            fail("a zero-like p must give 0 whatever the power", fast.text);
        return 0;
    }
    const Refusal argument = checkArgument(p);
    expectArgumentRule(p, argument);
    if (argument) {
        expectSameRefusal(fast.refusal, argument);
        return 0;
    }
    if (reading.refusal) {
        expectSameRefusal(fast.refusal, reading.refusal);
        return 0;
    }
    if (fast.refusal)
        fail("sommepuis refused a p and a power that both pass their checks", power);
    const std::int32_t k = reading.k;
    if (k <= 0) {
        if (!fast.text.empty())
            fail("a power of 0 or below must give the empty text", fast.text);
        return 0;
    }
    if (!isCanonical(fast.text))
        fail("T_k is not a canonical decimal text", fast.text);
    if (p.size() <= kLiteralLength && k <= kLiteralPower) {
        if (fast.text != sommepuisLiteral(p, k))
            fail("the fast T_k and the literal algorithm differ", power + " / " + p);
    } else if (k <= kLiteralDigitPower) {
        if (fast.text != fromCounts(p, k))
            fail("the fast T_k and the literal digit powers differ", power + " / " + p);
    }
    // T_k of a concatenation is the sum of the T_k of its parts, in any order of the digits.
    // The ten powers of a large k cost far more than the sums: keep the last map.
    static std::unique_ptr<DigitPowerMap> last;
    if (!last || last->power() != k)
        last = std::make_unique<DigitPowerMap>(k);
    const DigitPowerMap& map = *last;
    const std::string head = p.substr(0, p.size() / 2);
    const std::string tail = p.substr(p.size() / 2);
    std::string sorted = p;
    std::sort(sorted.begin(), sorted.end());
    if (Plusplus(map(tail), map(head)) != fast.text && !(head.empty() || tail.empty()))
        fail("T_k is not additive over the digits", p);
    if (map(sorted) != fast.text)
        fail("T_k depends on the order of the digits", p);
    // Every variant of the kernels that this processor runs gives the same text.
    static std::array<std::unique_ptr<DigitPowerMap>, detail::kIsas.size()> variants;
    for (std::size_t i = 0; i < detail::kIsas.size(); ++i) {
        if (!detail::isaSupported(detail::kIsas[i]))
            continue;
        if (!variants[i] || variants[i]->power() != k)
            variants[i] = std::make_unique<DigitPowerMap>(k, detail::kIsas[i]);
        if ((*variants[i])(p) != fast.text)
            fail("the kernels of one instruction set give another T_k", std::string(detail::isaName(detail::kIsas[i])));
    }
    return 0;
}
