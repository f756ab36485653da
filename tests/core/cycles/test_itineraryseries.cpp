/*
 * Checks the series behind the itinerary chart, its texts and its reduction to the width of a
 * chart. A slow reference walk keeps every value as text and finds the first repeat, and
 * itinerarySeries must match it step by step in digit count, leading digits and log10. The log10
 * values are what decimate thins out, and its result is compared with the extremes computed
 * directly for each column. Other tests cover the early ends of a series, the TSV export and the
 * legends and tooltips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "cycles/decimation.h"
#include "cycles/itineraryseries.h"
#include "models/literaldecimal.h"

using namespace velorin;

namespace {

// The itinerary as a person would write it: every value as text, from p without its leading
// zeros, until a value comes that was met before (p included).
struct PlainItinerary {
    // Indexed by step, with the repeated value that closes the cycle included, so the size is
    // toCycle + order + 1.
    std::vector<std::string> values;
    // Step at which the first member of the cycle is met; 0 when p is itself on the cycle.
    std::int32_t toCycle = 0;
    std::int32_t order = 0;
};

// The literal flag chooses an independent computation of the digit powers instead of the map. For
// 789 and k = 3, 153 comes at step 4 and again at step 5, which gives toCycle 4 and order 1.
PlainItinerary plainItinerary(const std::string& p, std::int32_t k, bool literal)
{
    const DigitPowerMap map(k);
    PlainItinerary plain;
    // Values are compared as text, so 000136 would not be recognised when the cycle comes back to
    // 136. A text of zeros only, or an empty one, becomes "0".
    std::string value = p.find_first_not_of('0') == std::string::npos ? "0" : p.substr(p.find_first_not_of('0'));
    std::unordered_map<std::string, std::int32_t> seen;
    for (std::int32_t step = 0;; ++step) {
        // emplace leaves an existing entry untouched, so on a repeat the iterator still holds the
        // step where the value was first met.
        const auto [at, added] = seen.emplace(value, step);
        plain.values.push_back(value);
        if (!added) {
            plain.toCycle = at->second;
            plain.order = step - at->second;
            return plain;
        }
        value = literal ? sommepuisLiteral(value, k) : map(value);
    }
}

// log10 of a decimal text through its first 15 digits as a floating-point number.
double plainLog10(const std::string& value)
{
    // The logarithm of 0 is minus infinity; the series uses 0 for it, and so does this reference.
    if (value == "0")
        return 0;
    // Fifteen digits fit exactly in a double, and each digit left out adds 1 to the logarithm.
    // Cutting the rest changes the result by far less than the 1e-9 allowed.
    const std::size_t m = std::min<std::size_t>(value.size(), 15);
    return static_cast<double>(value.size() - m) + std::log10(std::stod(value.substr(0, m)));
}

TEST(ItinerarySeries, AgreesWithThePlainItinerary)
{
    const struct {
        const char* name;
        std::string p;
        std::int32_t k;
    } cases[] = {
        {"789 falls on 153", "789", 3},
        {"p on its cycle (136, 244)", "136", 3},
        {"p a fixed point", "153", 3},
        {"p = 1", "1", 7},
        {"leading zeros, on the cycle", "000136", 3},
        {"4 on the cycle of order 8", "4", 2},
        {"2 before that cycle", "2", 2},
        {"zero", "0", 5},
        {"first power", "98765", 1},
        {"twenty digits and more", "99999999999999999999999", 12},
        {"a long tail", "2237", 26},
        {"the longest search in the million", "2", 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Small powers are checked against the literal computation. The itinerary for k = 220 has
        // over 400,000 steps, so its reference uses the map itself and checks the walk rather than
        // the arithmetic.
        const bool literal = c.k < 30;
        const PlainItinerary plain = plainItinerary(c.p, c.k, literal);
        const ItinerarySeries series = itinerarySeries(c.p, DigitPowerMap(c.k), kMillionLimits);
        ASSERT_EQ(series.end, ItinerarySeries::End::CycleFound);
        EXPECT_EQ(series.toCycle, plain.toCycle);
        EXPECT_EQ(series.order, plain.order);
        ASSERT_EQ(series.lastStep() + 1, static_cast<std::int32_t>(plain.values.size()));
        for (std::size_t s = 0; s < plain.values.size(); ++s) {
            const std::string& value = plain.values[s];
            const auto step = static_cast<std::int32_t>(s);
            ASSERT_EQ(series.digits[s], static_cast<std::int32_t>(value.size())) << "step " << s;
            // Only the first kLeadDigits digits of a step are compared; a shorter value is held
            // whole.
            ASSERT_EQ(series.lead(step), value.substr(0, kLeadDigits)) << "step " << s;
            ASSERT_NEAR(series.log10[s], plainLog10(value), 1e-9) << "step " << s;
        }
    }
}

TEST(ItinerarySeries, TheLongestSearchOfTheMillion)
{
    const ItinerarySeries series = itinerarySeries("2", DigitPowerMap(220), kMillionLimits);
    EXPECT_EQ(series.lastStep(), 428677);
    EXPECT_EQ(series.order, 68921);
    // The last step is the one that repeats the entry, so the entry lies one order earlier, at
    // 359756.
    EXPECT_EQ(series.toCycle, 428677 - 68921);
    EXPECT_EQ(cycleEntryLabel(series.toCycle), "entrée dans le cycle (étape 359756)");
    EXPECT_EQ(cycleLegend(series), "cycle d'ordre 68921");
    EXPECT_EQ(itineraryLegend("220", "2", series), "itinéraire de p = 2, k = 220");
}

TEST(ItinerarySeries, EndsAtTheLimitOrWhenStoppedOrRefused)
{
    const DigitPowerMap map(220);
    const ItinerarySeries limited = itinerarySeries("2", map, {1000, 1000});
    EXPECT_EQ(limited.end, ItinerarySeries::End::LimitReached);
    // A search that reaches its limit still yields steps 0 to 1000, and the legend says why no
    // cycle is marked.
    EXPECT_EQ(limited.lastStep(), 1000);
    EXPECT_EQ(itineraryLegend("220", "2", limited), "itinéraire de p = 2, k = 220 : 1000 étapes insuffisantes pour conclure!");

    // Stopped in the search, and in the walk after it.
    for (const double stopAt : {0.1, 0.6}) {
        std::vector<double> told;
        const ItinerarySeries stopped = itinerarySeries("2", map, kMillionLimits, [&](double done) {
            told.push_back(done);
            // Returning false cancels the run. The last fraction told is therefore the first one
            // at or above stopAt.
            return done < stopAt;
        });
        EXPECT_EQ(stopped.end, ItinerarySeries::End::Cancelled) << stopAt;
        // A cancelled run hands back no partial series.
        EXPECT_TRUE(stopped.log10.empty());
        ASSERT_FALSE(told.empty());
        // The fraction must not fall back when the search gives way to the walk.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_GE(told.back(), stopAt);
    }

    const ItinerarySeries refused = itinerarySeries("12a", DigitPowerMap(3), kMillionLimits);
    EXPECT_EQ(refused.end, ItinerarySeries::End::Refused);
    EXPECT_EQ(refused.search.refusal.kind, Refusal::Kind::NotADigit);
    EXPECT_TRUE(refused.log10.empty());
}

TEST(ItinerarySeries, TsvHoldsEveryStepInFull)
{
    const ItinerarySeries series = itinerarySeries("0789", DigitPowerMap(3), kMillionLimits);
    // The p column keeps the text as given, 0789, while the iterate at step 0 has lost its zero
    // and counts 3 digits. The last row repeats 153, the step that closes the cycle.
    EXPECT_EQ(itineraryTsv("0789", DigitPowerMap(3), series.lastStep()),
              "k\tp\tstep\titerate\tdigits\n3\t0789\t0\t789\t3\n3\t0789\t1\t1584\t4\n3\t0789\t2\t702\t3\n"
              "3\t0789\t3\t351\t3\n3\t0789\t4\t153\t3\n3\t0789\t5\t153\t3\n");
    // Powers of 0 and below give the empty text, then 0.
    EXPECT_EQ(itineraryTsv("12", DigitPowerMap(0), 2), "k\tp\tstep\titerate\tdigits\n0\t12\t0\t12\t2\n0\t12\t1\t\t0\n0\t12\t2\t0\t1\n");
    const std::string long220 = itineraryTsv("2", DigitPowerMap(220), 3);
    EXPECT_EQ(long220.substr(0, 34), "k\tp\tstep\titerate\tdigits\n220\t2\t0\t2\t");
    // Both searches must stop at the same place: the row of step 2 then carries the whole iterate
    // and not a shortened form.
    EXPECT_EQ(long220.find("\n220\t2\t2\t" + DigitPowerMap(220)(DigitPowerMap(220)("2")) + "\t"), long220.find("\n220\t2\t2\t"));
}

TEST(ItinerarySeries, Texts)
{
    const ItinerarySeries series = itinerarySeries("789", DigitPowerMap(3), kMillionLimits);
    EXPECT_EQ(itineraryTitle("3", "789"), "Itinéraire de p = 789 pour k = 3");
    EXPECT_EQ(itineraryTooltip(series, 1), "étape 1 : 1584 (4 chiffres)");
    EXPECT_EQ(cycleLegend(series), "cycle d'ordre 1");
    EXPECT_EQ(series.toCycle, 4);
    const std::string digits25(25, '7');
    // Shortening starts at 25 digits, keeping the first 20 and giving the count; 24 digits are
    // still written in full.
    EXPECT_EQ(shortNumber(digits25), std::string(20, '7') + "… (25 chiffres)");
    EXPECT_EQ(shortNumber(std::string(24, '7')), std::string(24, '7'));
    const ItinerarySeries one = itinerarySeries("1", DigitPowerMap(3), kMillionLimits);
    EXPECT_EQ(itineraryTooltip(one, 0), "étape 0 : 1 (1 chiffre)");
    EXPECT_EQ(one.toCycle, 0);
    const ItinerarySeries big = itinerarySeries("2", DigitPowerMap(220), {10, 10});
    EXPECT_EQ(itineraryTooltip(big, 2).rfind("étape 2 : ", 0), 0u);
    // The open parenthesis and the 2 begin the digit count, so this shows that the number was
    // shortened without fixing its exact length.
    EXPECT_NE(itineraryTooltip(big, 2).find("… (2"), std::string::npos);
}

TEST(Log10OfLead, FromDigitsAndFirstDigits)
{
    // Zero and the empty text, which powers of 0 and below produce, both give 0 instead of minus
    // infinity.
    EXPECT_EQ(log10OfLead(1, "0"), 0);
    EXPECT_EQ(log10OfLead(0, ""), 0);
    EXPECT_DOUBLE_EQ(log10OfLead(1, "1"), 0);
    // The first digits are read as a number from 1 up to 10, and the digit count less one is
    // added: 3 + log10(1.000) = 3.
    EXPECT_DOUBLE_EQ(log10OfLead(4, "1000"), 3);
    EXPECT_NEAR(log10OfLead(4, "9999"), std::log10(9999.0), 1e-15);
    // 10^300 − 1 is drawn at 300, as near as a double can say.
    const double nines = log10OfLead(300, std::string(20, '9'));
    // Twenty nines round up to a power of ten in a double, so the result may reach 300 but must
    // not pass it.
    EXPECT_LE(nines, 300);
    EXPECT_GT(nines, 300 - 1e-12);
    EXPECT_NEAR(log10OfLead(213, "31415926535897932384"), 212 + std::log10(3.1415926535897932), 1e-13);
}

// The plain decimation: each column's lowest and highest value, by the column of each step.
void expectEveryColumnsExtremes(const std::vector<double>& y, std::int32_t first, std::int32_t last, int columns)
{
    const std::vector<ChartPoint> points = decimate(y, first, last, columns);
    const std::int64_t count = last - first + 1;
    ASSERT_LE(points.size(), 2 * static_cast<std::size_t>(columns));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each point is a real step of the series with its own value, not an average.
        ASSERT_EQ(points[i].y, y[static_cast<std::size_t>(points[i].step)]);
        if (i > 0) {
            // Strictly rising steps also rule out a step given twice, as when a column's lowest
            // and highest are the same step.
            ASSERT_LT(points[i - 1].step, points[i].step);
        }
    }
    // A column without any step keeps its infinities in both the full and the kept lists, so it
    // compares equal.
    std::vector<double> low(static_cast<std::size_t>(columns), INFINITY);
    std::vector<double> high(static_cast<std::size_t>(columns), -INFINITY);
    std::vector<double> keptLow = low;
    std::vector<double> keptHigh = high;
    // The product is taken in 64 bits so that long ranges cannot overflow it. With steps 0 to 9999
    // on 640 columns, step 5000 falls in column 320 and step 9999 in column 639, the last. The
    // comparison holds only if decimate divides the range in the same way.
    const auto column = [&](std::int32_t s) { return static_cast<std::size_t>((s - first) * std::int64_t{columns} / count); };
    for (std::int32_t s = first; s <= last; ++s) {
        low[column(s)] = std::min(low[column(s)], y[static_cast<std::size_t>(s)]);
        high[column(s)] = std::max(high[column(s)], y[static_cast<std::size_t>(s)]);
    }
    for (const ChartPoint& point : points) {
        keptLow[column(point.step)] = std::min(keptLow[column(point.step)], point.y);
        keptHigh[column(point.step)] = std::max(keptHigh[column(point.step)], point.y);
    }
    EXPECT_EQ(keptLow, low);
    EXPECT_EQ(keptHigh, high);
    // Every local extreme of the series survives: its column keeps its value.
    for (std::int32_t s = first + 1; s < last; ++s) {
        const double v = y[static_cast<std::size_t>(s)];
        const double before = y[static_cast<std::size_t>(s - 1)];
        const double after = y[static_cast<std::size_t>(s + 1)];
        // Only a peak that is also its column's highest value is checked; a lower peak in the same
        // column may be dropped.
        if (v > before && v > after && v == high[column(s)]) {
            ASSERT_EQ(keptHigh[column(s)], v);
        }
        if (v < before && v < after && v == low[column(s)]) {
            ASSERT_EQ(keptLow[column(s)], v);
        }
    }
}

TEST(Decimate, KeepsTheExtremesOfEveryColumn)
{
    // The fixed seed gives the same noise at each run.
    std::mt19937 random(21);
    std::uniform_real_distribution<double> value(0, 100);
    std::vector<double> noise(10000);
    for (double& v : noise)
        v = value(random);
    expectEveryColumnsExtremes(noise, 0, 9999, 640);
    // A range that starts inside the series: points still carry step numbers of the whole series,
    // not offsets from 1234.
    expectEveryColumnsExtremes(noise, 1234, 5678, 333);
    expectEveryColumnsExtremes(noise, 0, 9999, 1);
    // A lone peak in a flat series.
    std::vector<double> flat(100000, 1.0);
    // Each column covers 125 steps, so each of these values stands alone among 124 equal ones and
    // would vanish if steps were merely sampled.
    flat[77777] = 50;
    flat[12345] = -3;
    const std::vector<ChartPoint> peaks = decimate(flat, 0, 99999, 800);
    EXPECT_NE(std::find(peaks.begin(), peaks.end(), ChartPoint{77777, 50}), peaks.end());
    EXPECT_NE(std::find(peaks.begin(), peaks.end(), ChartPoint{12345, -3}), peaks.end());
    // The series of the longest search, at a chart's width.
    const ItinerarySeries series = itinerarySeries("2", DigitPowerMap(220), kMillionLimits);
    expectEveryColumnsExtremes(series.log10, 0, series.lastStep(), 1000);
    // Each of the 1000 columns covers more than 400 steps and gives two separate points, its
    // lowest and its highest.
    EXPECT_EQ(decimate(series.log10, 0, series.lastStep(), 1000).size(), 2000u);
}

TEST(Decimate, KeepsEveryStepOfAShortRange)
{
    const std::vector<double> y{5, 4, 3, 2, 1};
    // Five steps do not exceed two points for each of three columns, so nothing is dropped.
    EXPECT_EQ(decimate(y, 0, 4, 3), (std::vector<ChartPoint>{{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}}));
    EXPECT_EQ(decimate(y, 1, 2, 1), (std::vector<ChartPoint>{{1, 4}, {2, 3}}));
    // The end of the range is cut back to the last step of the series, 4.
    EXPECT_EQ(decimate(y, 3, 9, 100), (std::vector<ChartPoint>{{3, 2}, {4, 1}}));
    // A reversed range or an empty series gives no points.
    EXPECT_TRUE(decimate(y, 3, 2, 100).empty());
    EXPECT_TRUE(decimate({}, 0, 0, 100).empty());
}

} // namespace
