/*
 * Runs the census for a range of powers and turns its cycles into rows for a chart, with the texts
 * that go with them. censusSeries calls censusOfCycles for one power after another, merges their
 * progress into one fraction and passes each result to censusRows, which derives the columns and
 * the horizontal place of each point. The remaining functions format finished rows and hold no
 * state.
 */
#include "census/censusseries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "census/census.h"

namespace velorin {
namespace {

// The number of multisets that the census of k goes through, roughly: what its share of the
// work is. D is the largest d with d · 9^k >= 10^(d − 1) (see census.h), C(D + 9, 9) multisets.
double censusWeight(int k)
{
    // Tries d = places + 1 in logarithms, so that 9^k need not be held. For k = 1, d = 2 passes
    // (1.26 >= 1) and d = 3 fails (1.43 < 2), so D = 2 and the weight is C(11, 9) = 55.
    int places = 1;
    while (std::log10(places + 1.0) + k * std::log10(9.0) >= places)
        ++places;
    double multisets = 1;
    for (int i = 1; i <= 9; ++i)
        multisets = multisets * (places + i) / i;
    return multisets;
}

// What a progress report throws to stop the census.
struct Stopped {};

std::string digitsText(std::int64_t digits)
{
    return std::to_string(digits) + (digits == 1 ? " chiffre" : " chiffres");
}

} // namespace

std::string censusMembersText(const std::vector<std::string>& cycle)
{
    std::string text;
    for (const std::string& member : cycle)
        text += (text.empty() ? "" : ", ") + member;
    return text;
}

// Rows keep the order of the cycles given; only x depends on the grouping by order. The first
// member of a cycle is taken as its smallest, as censusOfCycles delivers it.
std::vector<CensusRow> censusRows(int k, const std::vector<std::vector<std::string>>& cycles)
{
    std::vector<CensusRow> rows;
    rows.reserve(cycles.size());
    for (const std::vector<std::string>& cycle : cycles) {
        CensusRow row;
        row.k = k;
        row.order = static_cast<std::int32_t>(cycle.size());
        row.smallest = cycle.empty() ? std::string() : cycle.front();
        // Members have no leading zeros: the longest text is the largest number.
        for (const std::string& member : cycle) {
            if (row.largest.size() < member.size() || (row.largest.size() == member.size() && row.largest < member))
                row.largest = member;
        }
        row.largestDigits = static_cast<std::int32_t>(row.largest.size());
        row.members = censusMembersText(cycle);
        row.x = k;
        rows.push_back(std::move(row));
    }
    // The cycles of one order side by side, 0.12 apart, and within 0.8 of k in all.
    std::vector<std::size_t> byOrder(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        byOrder[i] = i;
    // Indices are sorted rather than rows, and stably, so cycles of one order stand left to right
    // in the order they came in.
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].order < rows[b].order; });
    for (std::size_t from = 0; from < byOrder.size();) {
        std::size_t to = from;
        while (to < byOrder.size() && rows[byOrder[to]].order == rows[byOrder[from]].order)
            ++to;
        const std::size_t count = to - from;
        // Three cycles sit at k − 0.12, k and k + 0.12. From eight on the gap shrinks: eleven
        // stand 0.08 apart, from k − 0.4 to k + 0.4. A lone cycle stays at k.
        const double gap = count > 1 ? std::min(0.12, 0.8 / static_cast<double>(count - 1)) : 0;
        for (std::size_t i = 0; i < count; ++i)
            rows[byOrder[from + i]].x = k + gap * (static_cast<double>(i) - static_cast<double>(count - 1) / 2);
        from = to;
    }
    return rows;
}

// A progress callback that returns false stops the whole series: the exception thrown from the
// report passes through censusOfCycles and is caught here, and the rows of the powers already
// finished are dropped too. Other exceptions reach the caller.
CensusSeries censusSeries(int first, int last, unsigned threads, const std::function<bool(double)>& progress)
{
    if (first < 1 || last > kMaxChartedCensusPower || first > last)
        throw std::invalid_argument("censusSeries: powers outside 1 to 38");
    // The weights are summed before any census starts because the first report already divides by
    // the total.
    std::vector<double> weights;
    double total = 0;
    for (int k = first; k <= last; ++k) {
        weights.push_back(censusWeight(k));
        total += weights.back();
    }
    CensusSeries series;
    double before = 0; // the weight of the census already made
    for (int k = first; k <= last; ++k) {
        const double weight = weights[static_cast<std::size_t>(k - first)];
        try {
            const auto cycles = censusOfCycles(k, threads, [&](CensusProgress done) {
                // A total of 0 counts as finished, which avoids 0 / 0.
                const double part = done.total == 0 ? 1 : static_cast<double>(done.done) / static_cast<double>(done.total);
                if (progress && !progress((before + part * weight) / total))
                    throw Stopped{};
            });
            std::vector<CensusRow> rows = censusRows(k, cycles);
            series.rows.insert(series.rows.end(), std::make_move_iterator(rows.begin()),
                               std::make_move_iterator(rows.end()));
        } catch (const Stopped&) {
            return {{}, true};
        }
        // Added only once the census of k has ended, so the next one's first report, with done 0,
        // continues from the fraction where this one stopped.
        before += weight;
    }
    return series;
}

// The fields of each row must follow the column order of the header line.
std::string censusTsv(const std::vector<CensusRow>& rows)
{
    std::string tsv = "k\torder\tmembers\tsmallest\tlargest\tlargest_digits\n";
    for (const CensusRow& row : rows) {
        tsv += std::to_string(row.k) + '\t' + std::to_string(row.order) + '\t';
        // The members text separates them by ", "; the data format by "," alone.
        for (const char c : row.members) {
            if (c != ' ')
                tsv += c;
        }
        tsv += '\t' + row.smallest + '\t' + row.largest + '\t' + std::to_string(row.largestDigits) + '\n';
    }
    return tsv;
}

// Classes go by tens of digits of the largest member: 9 digits give class 1, 10 give 2, 25 give 3,
// and 30 or more stay at 4. The ranges must agree with the names in censusClassName.
int censusClass(const CensusRow& row)
{
    if (row.order == 1)
        return 0;
    return 1 + std::min(3, row.largestDigits / 10);
}

std::string censusClassName(int censusClass)
{
    switch (censusClass) {
    case 0:
        return "points fixes";
    case 1:
        return "cycles de 1 à 9 chiffres";
    case 2:
        return "cycles de 10 à 19 chiffres";
    case 3:
        return "cycles de 20 à 29 chiffres";
    default:
        return "cycles de 30 chiffres ou plus";
    }
}

std::string censusTitle(int first, int last)
{
    std::string text = "Recensement des cycles, k = " + std::to_string(first);
    if (last != first)
        text += " à " + std::to_string(last);
    return text;
}

std::string censusTooltip(const CensusRow& row)
{
    // Only the text shown is cut: a member of 24 digits appears as its first 20 and an ellipsis,
    // while the count in brackets still says 24.
    constexpr std::size_t kShown = 20;
    std::string member = row.smallest.substr(0, kShown);
    if (row.smallest.size() > kShown)
        member += "…";
    return "k = " + std::to_string(row.k) + ", ordre " + std::to_string(row.order) + " ; plus petit membre : " + member
         + " (" + digitsText(static_cast<std::int64_t>(row.smallest.size())) + ")";
}

std::string censusCopiedText(const CensusRow& row)
{
    return "Membres du cycle copiés (k = " + std::to_string(row.k) + ", ordre " + std::to_string(row.order) + ").";
}

} // namespace velorin
