#include "cycles/listecycle.h"

#include <algorithm>
#include <cmath>

#include "arith/decimal.h"
#include "arith/limbs.h"
#include "common/pages.h"
#include "common/texts.h"

namespace velorin {
namespace {

constexpr std::string_view kExtremes = "Points extrêmes du cycle: ";
constexpr std::string_view kMaximumDigits = " nombre de chiffres maximum: ";

// The longest that a member of a cycle of T_k can be. Each member is T_k of the one before it;
// T_k of a number of d digits is at most d·9^k, which has at most len(d) + len(9^k) digits. T_k
// takes at most 32767 digits, so a member has at most len(9^k) + 5, and then, applying the bound
// again, len(9^k) + len(len(9^k) + 5). For T_280 that is 272, against 269 for the members of the
// cycle of order 314,024. The length of 9^k comes from its logarithm, one digit more for rounding.
std::size_t memberBound(std::int32_t k)
{
    if (k <= 0)
        return 1; // "" or "0"
    const auto nines = static_cast<std::size_t>(std::floor(k * std::log10(9.0))) + 2;
    return nines + detail::decimalLength(nines + 5);
}

// The length of the cycle text, or more; ent may lie off the cycle, and then be longer than its
// members.
std::size_t cycleTextBound(const std::string& ent, std::int32_t ord, std::int32_t k)
{
    const std::size_t member = memberBound(k);
    const std::size_t largest = std::max(member, ent.size());
    const std::size_t others = ord > 1 ? static_cast<std::size_t>(ord - 1) : 0;
    return 1 + ent.size() + others * (2 + member) + 1 + kCrLf.size() + kExtremes.size() + 2 * largest + 2
         + kMaximumDigits.size() + detail::decimalLength(largest);
}

// Gives visit the ord members from ent on, in iteration order, and returns the extremes. The
// extremes are assigned only when they change: Maxi and Mini would copy them at each step.
template <typename Visit>
CycleExtremes visitCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map, Visit&& visit)
{
    CycleExtremes extremes{ent, ent};
    visit(ent);
    std::string member;
    // From ent on, the members are iterated as limbs, as the search made them: the counts of
    // each member's digits come with it, and its text is printed once.
    detail::DigitCounts counts = ord > 1 ? map.countsOf(ent) : detail::DigitCounts{};
    detail::Natural limbs(map.imageWidth());
    for (std::int32_t i = 1; i < ord; ++i) {
        member.clear();
        if (map.image(counts, limbs, counts))
            detail::appendDecimal(limbs, member);
        if (maxiPick(extremes.largest, member) == Pick::Second)
            extremes.largest = member;
        if (miniPick(extremes.smallest, member) == Pick::Second)
            extremes.smallest = member;
        visit(member);
    }
    return extremes;
}

void appendListeCycle(std::string& text, const std::string& ent, std::int32_t ord, const DigitPowerMap& map)
{
    text += '(';
    bool first = true;
    const CycleExtremes extremes = visitCycle(ent, ord, map, [&](const std::string& member) {
        if (!first)
            text += ", ";
        first = false;
        text += member;
    });
    text += ')';
    text += kCrLf;
    text += kExtremes;
    text += extremes.smallest;
    text += ", ";
    text += extremes.largest;
    text += kMaximumDigits;
    text += std::to_string(extremes.largest.size());
}

} // namespace

CycleExtremes forEachCycleMember(const std::string& ent, std::int32_t ord, const DigitPowerMap& map,
                                 const std::function<void(const std::string& member)>& visit)
{
    return visitCycle(ent, ord, map, visit);
}

std::string ListeCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map)
{
    std::string text;
    text.reserve(cycleTextBound(ent, ord, map.power()));
    preferHugePages(text.data(), text.capacity());
    appendListeCycle(text, ent, ord, map);
    return text;
}

std::string cycleRecord(std::string_view powerText, std::string_view pText, const std::string& entry,
                        std::int32_t order, const DigitPowerMap& map)
{
    constexpr std::string_view kHeading = " Puissance k= ";
    constexpr std::string_view kFor = ". Pour ";
    constexpr std::string_view kOrder = ": Convergence vers le CYCLE d'ORDRE ";
    const std::string orderText = std::to_string(order);
    std::string record;
    record.reserve(kHeading.size() + powerText.size() + kFor.size() + pText.size() + kOrder.size() + orderText.size()
                   + 1 + kCrLf.size() + cycleTextBound(entry, order, map.power()));
    // The record of a long cycle is megabytes, written once from its start.
    preferHugePages(record.data(), record.capacity());
    record += kHeading;
    record += powerText;
    record += kFor;
    record += pText;
    record += kOrder;
    record += orderText;
    record += ':';
    record += kCrLf;
    appendListeCycle(record, entry, order, map);
    return record;
}

} // namespace velorin
