// The search on native 64-bit integers, for the powers whose sums all fit (k up to 18 or so).
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "fixedpoints/enumeration.h"
#include "fixedpoints/fastsearch.h"

namespace velorin::detail {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
constexpr int kChunk = 10000; // T_k(a) adds the table entries of a's groups of four digits

// value × factor, or nothing when it does not fit in 64 bits.
bool multiplyFits(std::uint64_t value, std::uint64_t factor, std::uint64_t& product)
{
    if (factor != 0 && value > kMax / factor)
        return false;
    product = value * factor;
    return true;
}

bool ninePower(std::int32_t k, std::uint64_t& power)
{
    power = 1;
    for (std::int32_t i = 0; i < k; ++i) {
        if (!multiplyFits(power, 9, power))
            return false;
    }
    return true;
}

// What every subtree of one search reads.
struct NativePowers {
    std::array<std::uint64_t, 10> powers{};
    std::vector<std::uint64_t> chunkImage; // T_k of 0000 … 9999
    std::uint64_t prefix = 0;              // the nine prefix's sum
};

// Each subtree's own: the powers copied and the table read through a plain pointer, so that the
// loop of every candidate keeps them at hand.
struct NativeVisitor {
    std::array<std::uint64_t, 10> powers;
    const std::uint64_t* chunkImage;
    std::vector<std::string>& found;
    std::array<std::uint64_t, kLastSize + 1> sums{}; // sums[level]: prefix and digits above level

    NativeVisitor(const NativePowers& shared, std::vector<std::string>& list)
        : powers(shared.powers), chunkImage(shared.chunkImage.data()), found(list)
    {
        sums[0] = shared.prefix;
    }

    void enter(int level, int d) { sums[level + 1] = sums[level] + powers[d]; }

    void leaf(int level, int d)
    {
        const std::uint64_t a = sums[level] + powers[d];
        std::uint64_t image = 0;
        for (std::uint64_t rest = a; rest != 0; rest /= kChunk)
            image += chunkImage[rest % kChunk];
        if (image == a) [[unlikely]]
            record(a);
    }

    // Out of the loop, so that the loop stays small enough to be inlined into the levels above.
    [[gnu::noinline]] void record(std::uint64_t a) { found.push_back(std::to_string(a)); }
};

} // namespace

bool nativeSearchFits(const SearchPlan& plan)
{
    // The largest a is (prefix + last size) × 9^k; a of at most 20 digits has T_k(a) at most
    // 20 × 9^k. Both must fit, and every partial sum is below the largest a.
    std::uint64_t power = 0;
    std::uint64_t largest = 0;
    std::uint64_t image = 0;
    const auto digits = static_cast<std::uint64_t>(plan.prefixLength) + static_cast<std::uint64_t>(plan.lastSize);
    return plan.k >= 1 && ninePower(plan.k, power) && multiplyFits(power, digits, largest)
        && multiplyFits(power, 20, image);
}

std::vector<std::string> nativeSearch(const SearchPlan& plan, unsigned threads, const ProgressSink& progress)
{
    NativePowers shared;
    for (std::uint64_t d = 0; d < 10; ++d) {
        std::uint64_t power = d == 0 ? 0 : 1;
        for (std::int32_t i = 0; i < plan.k; ++i)
            power *= d;
        shared.powers[d] = power;
    }
    shared.chunkImage.resize(kChunk);
    for (int chunk = 0; chunk < kChunk; ++chunk) {
        const int tail = chunk % 10;
        shared.chunkImage[static_cast<std::size_t>(chunk)] =
            (chunk < 10 ? 0 : shared.chunkImage[static_cast<std::size_t>(chunk / 10)]) + shared.powers[tail];
    }
    shared.prefix = static_cast<std::uint64_t>(plan.prefixLength) * shared.powers[9];
    // About 4 ns a candidate: at most 293,920 candidates, so every native search stays on one
    // thread.
    return searchInSubtrees(plan.lastSize, 4, threads, [&](std::vector<std::string>& found) { return NativeVisitor(shared, found); },
                            progress);
}

} // namespace velorin::detail
