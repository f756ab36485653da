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
constexpr std::string_view kHeading = " Puissance k= ";
constexpr std::string_view kFor = ". Pour ";
constexpr std::string_view kOrder = ": Convergence vers le CYCLE d'ORDRE ";
// The pieces of a record written as it is made: large enough that a write takes many members,
// small enough to stay in the second-level cache while it fills.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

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

// Gives visit the ord members from ent on, in iteration order, and returns the extremes. Each
// member's text is appended to the string that into() returns, and visit sees it there: the
// record's members are printed once, straight into the record. The members after ent are numbers
// of one width, compared as limbs from the top (most differ in their first limb), and only the
// extremes among them are printed again, at the end, to be compared with ent as Maxi and Mini
// compare texts: ent may be any text. (For k <= 0 the members are empty texts, compared as such.)
//
// With recent, which holds the counts of the values from firstStep on (ent being value
// firstStep), each member is the sum of the counts of the one before it, taken from there.
template <typename Into, typename Visit>
CycleExtremes visitCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map, Into&& into, Visit&& visit,
                         const RecentCounts* recent = nullptr, std::int32_t firstStep = 0)
{
    CycleExtremes extremes{ent, ent};
    {
        std::string& text = into();
        text += ent;
        visit(std::string_view(text).substr(text.size() - ent.size()));
    }
    if (ord <= 1)
        return extremes;
    // From ent on, the members are iterated as limbs, as the search made them: the counts of
    // each member's digits come with it, and its text is printed once.
    detail::DigitCounts counts = map.countsOf(ent);
    detail::Natural limbs(map.imageWidth());
    const bool numbers = map.power() >= 1;
    detail::Natural largest;
    detail::Natural smallest;
    for (std::int32_t i = 1; i < ord; ++i) {
        std::string& text = into();
        const std::size_t start = text.size();
        const bool isNumber = recent != nullptr ? map.image(recent->at(firstStep + i - 1), limbs)
                                                : map.image(counts, limbs, counts);
        if (isNumber)
            detail::appendDecimal(limbs, text);
        // Equal members print alike: which of two equal ones is kept does not show.
        if (numbers && (largest.empty() || detail::compare(largest, limbs) < 0))
            largest = limbs;
        if (numbers && (smallest.empty() || detail::compare(limbs, smallest) < 0))
            smallest = limbs;
        const std::string_view member = std::string_view(text).substr(start);
        if (!numbers) {
            if (maxiPick(extremes.largest, member) == Pick::Second)
                extremes.largest = member;
            if (miniPick(extremes.smallest, member) == Pick::Second)
                extremes.smallest = member;
        }
        visit(member);
    }
    if (!largest.empty()) {
        std::string member;
        detail::appendDecimal(largest, member);
        if (maxiPick(extremes.largest, member) == Pick::Second)
            extremes.largest = member;
        member.clear();
        detail::appendDecimal(smallest, member);
        if (miniPick(extremes.smallest, member) == Pick::Second)
            extremes.smallest = member;
    }
    return extremes;
}

// Appends the cycle text of ListeCycle to text, calling flush(text) after each member; flush may
// take away what text holds.
template <typename Flush>
void appendListeCycle(std::string& text, const std::string& ent, std::int32_t ord, const DigitPowerMap& map,
                      Flush&& flush, const RecentCounts* recent = nullptr, std::int32_t firstStep = 0)
{
    text += '(';
    bool first = true;
    const auto into = [&]() -> std::string& {
        if (!first)
            text += ", ";
        first = false;
        return text;
    };
    const CycleExtremes extremes =
        visitCycle(ent, ord, map, into, [&](std::string_view) { flush(text); }, recent, firstStep);
    text += ')';
    text += kCrLf;
    text += kExtremes;
    text += extremes.smallest;
    text += ", ";
    text += extremes.largest;
    text += kMaximumDigits;
    text += std::to_string(extremes.largest.size());
}

// Appends the record's first line, up to its CR LF.
void appendRecordHeading(std::string& record, std::string_view powerText, std::string_view pText,
                         const std::string& orderText)
{
    record += kHeading;
    record += powerText;
    record += kFor;
    record += pText;
    record += kOrder;
    record += orderText;
    record += ':';
    record += kCrLf;
}

} // namespace

CycleExtremes forEachCycleMember(const std::string& ent, std::int32_t ord, const DigitPowerMap& map,
                                 const std::function<void(const std::string& member)>& visit)
{
    std::string member;
    return visitCycle(
        ent, ord, map,
        [&]() -> std::string& {
            member.clear();
            return member;
        },
        [&](std::string_view) { visit(member); });
}

std::string ListeCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map)
{
    std::string text;
    text.reserve(cycleTextBound(ent, ord, map.power()));
    preferHugePages(text.data(), text.capacity());
    appendListeCycle(text, ent, ord, map, [](std::string&) {});
    return text;
}

std::string cycleRecord(std::string_view powerText, std::string_view pText, const std::string& entry,
                        std::int32_t order, const DigitPowerMap& map)
{
    const std::string orderText = std::to_string(order);
    std::string record;
    record.reserve(kHeading.size() + powerText.size() + kFor.size() + pText.size() + kOrder.size() + orderText.size()
                   + 1 + kCrLf.size() + cycleTextBound(entry, order, map.power()));
    // The record of a long cycle is megabytes, written once from its start.
    preferHugePages(record.data(), record.capacity());
    appendRecordHeading(record, powerText, pText, orderText);
    appendListeCycle(record, entry, order, map, [](std::string&) {});
    return record;
}

namespace {

void writeRecord(std::string_view powerText, std::string_view pText, const std::string& entry, std::int32_t order,
                 const DigitPowerMap& map, const std::function<void(std::string_view)>& write,
                 const RecentCounts* recent, std::int32_t firstStep)
{
    std::string piece;
    // A piece goes out once it is full; the member that fills it may go past by its own length.
    piece.reserve(kPieceBytes + 2 + std::max(memberBound(map.power()), entry.size()));
    appendRecordHeading(piece, powerText, pText, std::to_string(order));
    appendListeCycle(
        piece, entry, order, map,
        [&](std::string& text) {
            if (text.size() >= kPieceBytes) {
                write(text);
                text.clear();
            }
        },
        recent, firstStep);
    write(piece);
}

} // namespace

void writeCycleRecord(std::string_view powerText, std::string_view pText, const std::string& entry,
                      std::int32_t order, const DigitPowerMap& map, const std::function<void(std::string_view)>& write)
{
    writeRecord(powerText, pText, entry, order, map, write, nullptr, 0);
}

void writeCycleRecord(std::string_view powerText, std::string_view pText, const SearchResult& search,
                      const DigitPowerMap& map, const std::function<void(std::string_view)>& write)
{
    const RecentCounts* recent = search.recentCounts.get();
    if (recent != nullptr && !recent->holds(search.firstStep, search.firstStep + search.order - 2))
        recent = nullptr;
    writeRecord(powerText, pText, search.entry, search.order, map, write, recent, search.firstStep);
}

} // namespace velorin
