// The itinerary of p under T_k as a chart draws it: each value by its digit count and first digits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/digitpower.h"
#include "cycles/cyclesearch.h"

namespace velorin {

// The first digits of a value that a chart's tooltip shows.
inline constexpr std::size_t kLeadDigits = 20;

struct ItinerarySeries {
    enum class End {
        CycleFound,   // every step from p to the first repeated value
        LimitReached, // every step of the limit, no value repeated
        Cancelled,    // nothing to draw
        Refused,      // T_k refused p or an iterate (search.refusal): nothing to draw
    };
    End end = End::Cancelled;
    SearchResult search; // as the cycle search ended
    // The first step whose value lies on the cycle: the search's first member j, or 0 when p
    // itself lies on the cycle (the search never compares p, so it names step 1 then).
    std::int32_t toCycle = 0;
    std::int32_t order = 0;
    // One entry per step, from p (step 0) to the repeated value (step j + order) or the limit.
    // log10 is exact enough to draw, from the digit count and the first 17 digits; the values
    // 0 and "" (T_k for k <= 0) are drawn at 0.
    std::vector<double> log10;
    std::vector<std::int32_t> digits;                  // 0 for ""
    std::vector<std::array<char, kLeadDigits>> leads; // the first digits, '\0' after the last

    std::int32_t lastStep() const { return static_cast<std::int32_t>(log10.size()) - 1; }
    // The first digits of the value of a step, at most kLeadDigits of them.
    std::string lead(std::int32_t step) const;
};

// Told how much is done (0 to 1) now and then, from the thread that computes; false stops.
using SeriesProgress = std::function<bool(double done)>;

// How often a computation of a series asks whether to go on, in steps.
inline constexpr std::int32_t kSeriesCheckEvery = 4096;

// The cycle search of p with the given limits (its questions aside: progress is asked every
// kSeriesCheckEvery steps instead), then every value from p to the repeated one, or to the
// limit. p must not be empty; a p that T_k refuses ends as Refused at step 1.
ItinerarySeries itinerarySeries(const std::string& p, const DigitPowerMap& map, CycleLimits limits,
                                const SeriesProgress& progress = {});

// log10 of a number from its digit count and its first digits (all of them, or at least 17):
// (digits − m) + log10 of the first m digits; 0 for "" and "0".
double log10OfLead(std::int64_t digits, std::string_view lead);

// The drawn data as tab-separated text, in the columns of `velorin-cli listing --format tsv`:
// "k\tp\tstep\titerate\tdigits", then one line for each step from 0 (p itself) to lastStep, the iterate in full (p without its leading zeros, "0" when zero-like), each line
// ending with "\n". Walks the itinerary again: only the values of the steps drawn are printed.
std::string itineraryTsv(const std::string& p, const DigitPowerMap& map, std::int32_t lastStep);

// The texts of the chart: its axes; a long p shows as its first 20 digits, "…" and its digit count.
inline constexpr std::string_view kItineraryStepAxis = "étape";
inline constexpr std::string_view kItineraryValueAxis = "log₁₀ de l'itéré";
std::string shortNumber(std::string_view number);
// "Itinéraire de p = 2 pour k = 220": the window's and the chart's title.
std::string itineraryTitle(std::string_view powerText, std::string_view p);
// The legend: the itinerary itself ("itinéraire de p = 2, k = 220", followed by ": 1000000 étapes
// insuffisantes pour conclure!" when the limit was reached), the cycle ("cycle d'ordre 68921") and
// its entry, which gives the steps to the cycle ("entrée dans le cycle (étape 359756)").
std::string itineraryLegend(std::string_view powerText, std::string_view p, const ItinerarySeries& series);
std::string cycleLegend(const ItinerarySeries& series);
std::string cycleEntryLabel(std::int32_t step);
// "étape 12 : 1584 (4 chiffres)", the first 20 digits followed by "…" for a longer value.
std::string itineraryTooltip(const ItinerarySeries& series, std::int32_t step);
// "1 chiffre", "213 chiffres".
std::string digitsText(std::int64_t digits);

} // namespace velorin
