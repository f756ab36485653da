/*
 * Turns an itinerary into the data and French texts of a chart, and into a table of tab-separated
 * rows. The series is built in two passes: searchCycle first settles where the itinerary ends,
 * then a ValueWalk recomputes the values from p up to that step and keeps only the digit count,
 * leading digits and logarithm of each. The table uses the same walk but prints every value whole.
 * The text functions at the end read a finished series and compute no iterates.
 */
#include "cycles/itineraryseries.h"

#include <algorithm>
#include <cmath>

#include "arith/limbs.h"
#include "cycles/cyclecommand.h"

namespace velorin {
namespace {

// p without its leading zeros, "0" when nothing else is left or p is zero-like.
std::string_view canonical(std::string_view p)
{
    if (isZeroLike(p))
        return "0";
    // An all-zero or empty p has no such position, and substr would throw on npos.
    const std::size_t first = p.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : p.substr(first);
}

// The values of an itinerary one after the other, as numbers: p's text, then T_k of the counts
// of the value before. Only what a chart shows of each is printed.
class ValueWalk {
public:
    // m_p is a view into p, and the map is held by reference, so both must outlive the walk. At
    // step 0 the text and length come from m_p; m_value holds nothing of p and is first filled by
    // next().
    ValueWalk(const std::string& p, const DigitPowerMap& map)
        : m_map(map), m_p(canonical(p)), m_value(map.imageWidth(), 0), m_counts(map.countsOf(p))
    {
    }

    // The next value: T_k of this one.
    void next()
    {
        m_atP = false;
        // m_counts goes in as the counts of this value and comes out as those of the next, so the
        // walk holds one value however long it runs.
        m_isNumber = m_map.image(m_counts, m_value, m_counts);
    }

    std::int32_t digits() const
    {
        if (m_atP)
            return static_cast<std::int32_t>(m_p.size());
        // The counts cover every digit, zeros included, so their sum is the length; the empty text
        // has no counts and gives 0.
        std::uint64_t digits = 0;
        for (const std::uint32_t count : m_counts)
            digits += count;
        return static_cast<std::int32_t>(digits);
    }

    // The first kLeadDigits digits: the top limbs, the first without its leading zeros.
    std::array<char, kLeadDigits> lead() const
    {
        // Unused places stay '\0', which is how leadView() finds the end of a short number; the
        // empty text leaves them all so.
        std::array<char, kLeadDigits> lead{};
        if (m_atP) {
            std::copy_n(m_p.begin(), std::min(m_p.size(), kLeadDigits), lead.begin());
            return lead;
        }
        if (!m_isNumber)
            return lead;
        std::size_t top = detail::significantLimbs(m_value);
        if (top == 0) {
            lead[0] = '0';
            return lead;
        }
        std::size_t at = 0;
        // Limbs are read from the most significant down, and each is split into digits from its
        // low end. Only the first loses its leading zeros: in the lower limbs they stand inside
        // the number, and dropping them would shift the digits after them.
        for (bool first = true; top > 0 && at < kLeadDigits; --top, first = false) {
            char digits[detail::kLimbDigits];
            detail::Limb v = m_value[top - 1];
            for (int i = detail::kLimbDigits - 1; i >= 0; --i, v /= 10)
                digits[i] = static_cast<char>('0' + v % 10);
            int from = 0;
            while (first && from < detail::kLimbDigits - 1 && digits[from] == '0')
                ++from;
            for (int i = from; i < detail::kLimbDigits && at < kLeadDigits; ++i)
                lead[at++] = digits[i];
        }
        return lead;
    }

    void appendText(std::string& out) const
    {
        if (m_atP)
            out.append(m_p);
        else if (m_isNumber)
            detail::appendDecimal(m_value, out);
    }

private:
    const DigitPowerMap& m_map;
    std::string_view m_p;
    detail::Natural m_value;
    detail::DigitCounts m_counts;
    bool m_atP = true;
    bool m_isNumber = true;
};

std::string_view leadView(const std::array<char, kLeadDigits>& lead)
{
    // A lead that fills the array has no '\0'; find then returns the end and the view covers all
    // of it.
    const auto end = std::find(lead.begin(), lead.end(), '\0');
    return {lead.data(), static_cast<std::size_t>(end - lead.begin())};
}

} // namespace

std::string ItinerarySeries::lead(std::int32_t step) const
{
    return std::string(leadView(leads[static_cast<std::size_t>(step)]));
}

// Reads at most 17 leading digits as a whole number and adds one for each digit left out. For
// 10^29, with 30 digits, the first 17 read as 10^16, so the result is 13 + 16 = 29.
double log10OfLead(std::int64_t digits, std::string_view lead)
{
    constexpr std::size_t kExact = 17; // what a double holds of a whole number
    const std::size_t m = std::min({lead.size(), kExact, static_cast<std::size_t>(std::max<std::int64_t>(digits, 0))});
    std::uint64_t first = 0;
    for (std::size_t i = 0; i < m; ++i)
        first = first * 10 + static_cast<std::uint64_t>(lead[i] - '0');
    // Zero and the empty text are drawn at 0, since log10(0) would be minus infinity.
    if (first == 0)
        return 0;
    return static_cast<double>(digits - static_cast<std::int64_t>(m)) + std::log10(static_cast<double>(first));
}

ItinerarySeries itinerarySeries(const std::string& p, const DigitPowerMap& map, CycleLimits limits,
                                const SeriesProgress& progress)
{
    ItinerarySeries series;
    // At least 1, so that the progress fractions never divide by zero; a double, so that step /
    // limit is not an integer division.
    const double limit = std::max(1, limits.steps);
    // The search takes about as long as the walk after it: each half of the progress.
    bool stopped = false;
    // Without a progress callback the work runs on. Once the callback has said no, it is not asked
    // again and the answer stays no.
    const auto goOn = [&](double done) {
        if (progress && !progress(done))
            stopped = true;
        return !stopped;
    };
    // Step 50,000 of a limit of 100,000 reports 0.25. A cycle found early makes the progress jump
    // to the second half, which starts at 0.5.
    series.search = searchCycle(p, map, {limits.steps, kSeriesCheckEvery},
                                [&](std::int32_t step, const std::string&) { return goOn(step / limit / 2); });
    std::int32_t last = 0;
    switch (series.search.end) {
    case SearchEnd::StoppedByUser:
        series.end = ItinerarySeries::End::Cancelled;
        return series;
    case SearchEnd::Refused:
        series.end = ItinerarySeries::End::Refused;
        return series;
    case SearchEnd::LimitReached:
        series.end = ItinerarySeries::End::LimitReached;
        last = std::max(limits.steps, 0);
        break;
    case SearchEnd::CycleFound:
        series.end = ItinerarySeries::End::CycleFound;
        series.order = series.search.order;
        series.toCycle = series.search.firstStep;
        // The repeat itself is included, so the series ends on the value it already has at step
        // toCycle.
        last = series.search.step;
        break;
    }

    const auto size = static_cast<std::size_t>(last) + 1;
    series.log10.reserve(size);
    series.digits.reserve(size);
    series.leads.reserve(size);
    // p lies on the cycle when the value before the repeat, the member before entry j = 1, is p.
    const bool mayStartOnCycle = series.end == ItinerarySeries::End::CycleFound && series.toCycle == 1;
    const std::string_view pValue = canonical(p);
    ValueWalk walk(p, map);
    for (std::int32_t step = 0; step <= last; ++step) {
        if (step > 0)
            walk.next();
        // The counter of this half runs over the steps to walk, not over the limit. On a no, the
        // points gathered so far are dropped and only the outcome of the search is kept.
        if (step % kSeriesCheckEvery == 0 && step > 0 && !goOn(0.5 + step / (2.0 * (last + 1)))) {
            ItinerarySeries cancelled;
            cancelled.search = series.search;
            return cancelled;
        }
        const std::int32_t digits = walk.digits();
        const std::array<char, kLeadDigits> lead = walk.lead();
        series.digits.push_back(digits);
        series.leads.push_back(lead);
        series.log10.push_back(log10OfLead(digits, leadView(lead)));
        // The search never compares p, so a cycle through p is reported one step late. For p, a,
        // b, p, a it finds step 4 equal to step 1, and the value at step 3 is p. Lengths are
        // compared first, so that a long value is printed only when it could match. pValue has no
        // leading zeros, as the printed iterates have none.
        if (mayStartOnCycle && step == last - 1 && static_cast<std::size_t>(digits) == pValue.size()) {
            std::string text;
            walk.appendText(text);
            if (text == pValue)
                series.toCycle = 0;
        }
    }
    // In that example step 4 is removed, toCycle is 0 and the last step is 3, the order.
    if (mayStartOnCycle && series.toCycle == 0) {
        // The repeat is p's own value, at step `order`.
        series.log10.pop_back();
        series.digits.pop_back();
        series.leads.pop_back();
    }
    if (progress)
        progress(1);
    return series;
}

// The p column repeats p as given, while the iterate of step 0 is p without leading zeros. An
// empty iterate leaves its field empty, with 0 digits. A negative lastStep gives the header alone.
std::string itineraryTsv(const std::string& p, const DigitPowerMap& map, std::int32_t lastStep)
{
    std::string tsv = "k\tp\tstep\titerate\tdigits\n";
    const std::string rowStart = std::to_string(map.power()) + '\t' + p + '\t';
    ValueWalk walk(p, map);
    for (std::int32_t step = 0; step <= lastStep; ++step) {
        if (step > 0)
            walk.next();
        tsv += rowStart;
        tsv += std::to_string(step);
        tsv += '\t';
        walk.appendText(tsv);
        tsv += '\t';
        tsv += std::to_string(walk.digits());
        tsv += '\n';
    }
    return tsv;
}

std::string digitsText(std::int64_t digits)
{
    return std::to_string(digits) + (digits == 1 ? " chiffre" : " chiffres");
}

std::string shortNumber(std::string_view number)
{
    constexpr std::size_t kShown = 20;
    // Cut only what saves room: a number of up to 24 digits is shown whole.
    if (number.size() <= kShown + 4)
        return std::string(number);
    return std::string(number.substr(0, kShown)) + "… (" + digitsText(static_cast<std::int64_t>(number.size())) + ")";
}

std::string itineraryTitle(std::string_view powerText, std::string_view p)
{
    return "Itinéraire de p = " + shortNumber(p) + " pour k = " + shortNumber(powerText);
}

std::string itineraryLegend(std::string_view powerText, std::string_view p, const ItinerarySeries& series)
{
    std::string text = "itinéraire de p = " + shortNumber(p) + ", k = " + shortNumber(powerText);
    if (series.end == ItinerarySeries::End::LimitReached)
        text += " : " + insufficientStepsText(series.lastStep());
    return text;
}

std::string cycleLegend(const ItinerarySeries& series)
{
    return "cycle d'ordre " + std::to_string(series.order);
}

std::string cycleEntryLabel(std::int32_t step)
{
    return "entrée dans le cycle (étape " + std::to_string(step) + ")";
}

// The step must be one the series holds, as it indexes the vectors directly. The ellipsis appears
// only when the value has more digits than the stored lead.
std::string itineraryTooltip(const ItinerarySeries& series, std::int32_t step)
{
    const auto at = static_cast<std::size_t>(step);
    const std::int32_t digits = series.digits[at];
    std::string lead = series.lead(step);
    if (static_cast<std::size_t>(digits) > lead.size())
        lead += "…";
    return "étape " + std::to_string(step) + " : " + lead + " (" + digitsText(digits) + ")";
}

} // namespace velorin
