/*
 * Checks the census rows and their texts against the cycles they come from. The first test walks
 * censusOfCycles and the series in step, so both must list cycles in the same order. The others
 * pin the exact TSV and French texts, the refused ranges of k, and a run that its progress
 * callback stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "census/census.h"
#include "census/censusseries.h"

using namespace velorin;

namespace {

// Orders decimal strings by value without converting them: the shorter is smaller, and equal
// lengths compare digit by digit. So "89" comes before "145", which plain string order would
// reverse. It relies on there being no leading zeros.
bool lessByValue(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

TEST(CensusSeries, OneRowPerCycleOfTheCensus)
{
    std::vector<double> told;
    const CensusSeries series = censusSeries(1, 8, 4, [&](double done) {
        told.push_back(done);
        return true;
    });
    ASSERT_FALSE(series.cancelled);
    std::size_t row = 0;
    for (int k = 1; k <= 8; ++k) {
        std::set<std::pair<std::int32_t, double>> places;
        for (const auto& cycle : censusOfCycles(k, 1)) {
            SCOPED_TRACE("k = " + std::to_string(k) + ", " + cycle.front());
            // Must stop the test here, since the next line indexes the rows and moves on.
            ASSERT_LT(row, series.rows.size());
            const CensusRow& r = series.rows[row++];
            EXPECT_EQ(r.k, k);
            EXPECT_EQ(r.order, static_cast<std::int32_t>(cycle.size()));
            EXPECT_EQ(r.smallest, *std::min_element(cycle.begin(), cycle.end(), lessByValue));
            EXPECT_EQ(r.largestDigits, static_cast<std::int32_t>(std::max_element(cycle.begin(), cycle.end(), lessByValue)->size()));
            std::string members;
            for (const std::string& m : cycle)
                members += (members.empty() ? "" : ", ") + m;
            EXPECT_EQ(r.members, members);
            EXPECT_EQ(censusClass(r), r.order == 1 ? 0 : 1); // below 10 digits up to k = 8
            // Near its k, and not on another cycle of its order.
            EXPECT_LE(std::abs(r.x - k), 0.4);
            // emplace returns false when a cycle of the same k and order already has this exact x.
            EXPECT_TRUE(places.emplace(r.order, r.x).second);
        }
    }
    EXPECT_EQ(row, series.rows.size());
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_DOUBLE_EQ(told.back(), 1);
}

TEST(CensusSeries, TsvAndTexts)
{
    const CensusSeries series = censusSeries(2, 3, 1);
    const std::string tsv = censusTsv(series.rows);
    // The three nested finds cut just past the third newline, keeping the header and two rows.
    EXPECT_EQ(tsv.substr(0, tsv.find('\n', tsv.find('\n', tsv.find('\n') + 1) + 1) + 1),
              "k\torder\tmembers\tsmallest\tlargest\tlargest_digits\n2\t1\t1\t1\t1\t1\n"
              "2\t8\t4,16,37,58,89,145,42,20\t4\t145\t3\n");
    EXPECT_NE(tsv.find("\n3\t2\t136,244\t136\t244\t3\n"), std::string::npos);
    EXPECT_EQ(censusTitle(1, 20), "Recensement des cycles, k = 1 à 20");
    EXPECT_EQ(censusTitle(5, 5), "Recensement des cycles, k = 5");
    CensusRow row;
    row.k = 3;
    row.order = 2;
    row.smallest = "136";
    EXPECT_EQ(censusTooltip(row), "k = 3, ordre 2 ; plus petit membre : 136 (3 chiffres)");
    row.smallest = std::string(25, '1');
    // Of the 25 digits, 20 are kept before the ellipsis, but the count still gives the full
    // length.
    EXPECT_EQ(censusTooltip(row), "k = 3, ordre 2 ; plus petit membre : " + std::string(20, '1') + "… (25 chiffres)");
    EXPECT_EQ(censusCopiedText(row), "Membres du cycle copiés (k = 3, ordre 2).");
    row.largestDigits = 30;
    EXPECT_EQ(censusClassName(censusClass(row)), "cycles de 30 chiffres ou plus");
    // Order 1 wins over size: largestDigits is still 30 here.
    row.order = 1;
    EXPECT_EQ(censusClassName(censusClass(row)), "points fixes");
    EXPECT_THROW(censusSeries(0, 3, 1), std::invalid_argument);
    EXPECT_THROW(censusSeries(3, 39, 1), std::invalid_argument);
    EXPECT_THROW(censusSeries(4, 3, 1), std::invalid_argument);
}

TEST(CensusSeries, StopsWhenAskedTo)
{
    // Returning false asks for the stop, here once progress reaches 0.02; no partial rows are
    // handed back.
    const CensusSeries stopped = censusSeries(1, 30, 4, [](double done) { return done < 0.02; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.rows.empty());
}

} // namespace
