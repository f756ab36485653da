#pragma once

// The plain census that the tests and the benchmark check the census of every cycle against, on
// one thread and with nothing of its own shared with it: every multiset of D digits enumerated
// by its counts, its image added to the set of the images (a sorted vector without repeats),
// then each image followed with a hash map of the values met until it meets one already seen.
// Exact for k up to 38 (unsigned __int128), but its set and map hold a value for nearly every
// multiset: meant for k up to about 20.
//
// Past 38, where the sums outgrow 128 bits, the plain map T_k on the number layer's fixed-width
// limbs, digit by digit, and the walk that follows it from a number to the cycle it enters.

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "arith/limbs.h"

namespace velorin::test {

__extension__ typedef unsigned __int128 ModelValue;

struct ModelValueHash {
    std::size_t operator()(ModelValue v) const
    {
        const auto low = static_cast<std::uint64_t>(v);
        const auto high = static_cast<std::uint64_t>(v >> 64);
        return std::hash<std::uint64_t>()(low ^ (high * 0x9E3779B97F4A7C15ULL));
    }
};

inline std::string modelText(ModelValue v)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return text;
}

inline std::vector<std::vector<std::string>> plainCensusOfCycles(int k)
{
    std::array<ModelValue, 10> powers{};
    for (int d = 0; d <= 9; ++d) {
        powers[static_cast<std::size_t>(d)] = 1;
        for (int i = 0; i < k; ++i)
            powers[static_cast<std::size_t>(d)] *= static_cast<ModelValue>(d);
    }
    // Digit by digit, on the two halves of v below and above 10^19 (one wide division).
    const auto tk = [&](ModelValue v) {
        constexpr std::uint64_t kHalf = 10'000'000'000'000'000'000ULL;
        ModelValue sum = 0;
        for (std::uint64_t half : {static_cast<std::uint64_t>(v % kHalf), static_cast<std::uint64_t>(v / kHalf)}) {
            for (; half != 0; half /= 10)
                sum += powers[half % 10];
        }
        return sum;
    };
    // D: the largest d with d · 9^k >= 10^(d - 1).
    int places = 1;
    for (ModelValue ten = 10; static_cast<ModelValue>(places + 1) * powers[9] >= ten; ten *= 10)
        ++places;

    std::vector<ModelValue> images;
    const auto enumerate = [&](auto& self, int digit, int left, ModelValue sum) -> void {
        if (digit == 0) {
            if (sum != 0) // the all-zero multiset
                images.push_back(sum);
            return;
        }
        for (int c = 0; c <= left; ++c)
            self(self, digit - 1, left - c, sum + static_cast<ModelValue>(c) * powers[static_cast<std::size_t>(digit)]);
    };
    enumerate(enumerate, 9, places, 0);

    // The set of the images, as a sorted vector without repeats.
    std::sort(images.begin(), images.end());
    images.erase(std::unique(images.begin(), images.end()), images.end());
    const std::vector<ModelValue>& starts = images;
    std::unordered_map<ModelValue, std::size_t, ModelValueHash> walkOf; // value -> the walk that met it
    std::vector<std::vector<ModelValue>> cycles;
    for (std::size_t walk = 0; walk < starts.size(); ++walk) {
        std::vector<ModelValue> path;
        ModelValue v = starts[walk];
        for (; walkOf.find(v) == walkOf.end(); v = tk(v)) {
            walkOf.emplace(v, walk);
            path.push_back(v);
        }
        if (walkOf[v] != walk)
            continue;
        std::vector<ModelValue> cycle(std::find(path.begin(), path.end(), v), path.end());
        std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
        cycles.push_back(cycle);
    }
    std::sort(cycles.begin(), cycles.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    std::vector<std::vector<std::string>> texts;
    for (const auto& cycle : cycles) {
        texts.emplace_back();
        for (const ModelValue member : cycle)
            texts.back().push_back(modelText(member));
    }
    return texts;
}

// T_k of numbers below 10^(9 · Width), each digit's power added on its own.
template <std::size_t Width>
class PlainWideMap {
public:
    using Number = detail::FixedNatural<Width>;

    explicit PlainWideMap(int k)
    {
        for (std::uint32_t d = 0; d <= 9; ++d)
            m_powers[d] = Number::power(d, k);
    }

    Number operator()(const Number& n) const
    {
        Number sum;
        for (detail::Limb limb : n.limbs) {
            for (int i = 0; i < detail::kLimbDigits; ++i, limb /= 10)
                sum = sum.plus(m_powers[limb % 10]);
        }
        return sum;
    }

    static Number of(const std::string& digits)
    {
        const detail::Natural n = detail::naturalOf(digits);
        Number number;
        std::copy(n.begin(), n.end(), number.limbs.begin());
        return number;
    }
    static std::string text(const Number& n)
    {
        std::string text;
        detail::appendDecimal(n, text);
        return text;
    }

private:
    std::array<Number, 10> m_powers{};
};

// Follows the map from `start` until a value of `stops` (returned) or, when it meets a value it
// has met before, the smallest member of the cycle it has gone round, which `stops` then lacks.
template <std::size_t Width>
typename PlainWideMap<Width>::Number plainWalk(const PlainWideMap<Width>& tk, typename PlainWideMap<Width>::Number start,
                                               const std::vector<typename PlainWideMap<Width>::Number>& stops)
{
    using Number = typename PlainWideMap<Width>::Number;
    std::set<Number> met;
    for (Number v = start;; v = tk(v)) {
        if (std::binary_search(stops.begin(), stops.end(), v))
            return v;
        if (!met.insert(v).second) {
            Number smallest = v;
            for (Number w = tk(v); !(w == v); w = tk(w))
                smallest = std::min(smallest, w);
            return smallest;
        }
    }
}

} // namespace velorin::test
