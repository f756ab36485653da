// The census of the cycles of several powers as a chart draws it: one row per cycle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

struct CensusRow {
    int k = 0;
    std::int32_t order = 0;
    std::string smallest;          // its smallest member, first in the census
    std::string largest;           // its largest member
    std::int32_t largestDigits = 0; // the digits of its largest member
    std::string members;           // as velorin-cli census prints them: "136, 244"
    // Where the chart draws it along k: the cycles of one k and one order, which would hide
    // each other, spread around k in the order of their smallest members.
    double x = 0;
};

// The members of a cycle as `velorin-cli census` prints them: separated by ", ".
std::string censusMembersText(const std::vector<std::string>& cycle);

// The rows of one census (censusOfCycles for k), in its order.
std::vector<CensusRow> censusRows(int k, const std::vector<std::vector<std::string>>& cycles);

struct CensusSeries {
    std::vector<CensusRow> rows; // k by k, each census in its order
    bool cancelled = false;      // then rows holds nothing
};

// The powers that the chart offers: up to 38, where each census takes seconds; the census itself
// goes further, at minutes a power.
inline constexpr int kMaxChartedCensusPower = 38;

// The census of every k from first to last (1 <= first <= last <= 38, std::invalid_argument
// otherwise) on `threads` threads. progress is told how much is done (0 to 1, weighed by the
// multisets of each census), now and then, from the census's threads; false stops the census
// at its next report.
CensusSeries censusSeries(int first, int last, unsigned threads, const std::function<bool(double done)>& progress = {});

// The drawn data as tab-separated text, in the columns of `velorin-cli census --format tsv`:
// "k\torder\tmembers\tsmallest\tlargest\tlargest_digits", then one line per row, the members
// separated by ",", each line ending with "\n".
std::string censusTsv(const std::vector<CensusRow>& rows);

// The classes a chart colours its points by: fixed points, then cycles by the digits of their
// largest member, 1 to 9, 10 to 19, 20 to 29 and 30 or more.
inline constexpr int kCensusClasses = 5;
int censusClass(const CensusRow& row);
// "points fixes", "cycles de 1 à 9 chiffres", …, "cycles de 30 chiffres ou plus": the digits of
// the largest member, as the axis of k says.
std::string censusClassName(int censusClass);

// The texts of the chart: its axes, the range dialog, the title of the window.
inline constexpr std::string_view kCensusPowerAxis =
    "puissance k (couleur : nombre de chiffres du plus grand membre)";
inline constexpr std::string_view kCensusOrderAxis = "ordre du cycle";
inline constexpr std::string_view kCensusRangeTitle = "Recensement des cycles";
inline constexpr std::string_view kCensusRangeFrom = "De k =";
inline constexpr std::string_view kCensusRangeTo = "à k =";
// "Recensement des cycles, k = 1 à 20" ("k = 5" for one power).
std::string censusTitle(int first, int last);
// "k = 3, ordre 2 ; plus petit membre : 136 (3 chiffres)", the member cut after 20 digits.
std::string censusTooltip(const CensusRow& row);
// "Membres du cycle copiés (k = 3, ordre 2)."
std::string censusCopiedText(const CensusRow& row);

} // namespace velorin
