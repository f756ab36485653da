#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixedpoints/fastsearch.h"
#include "fixedpoints/searchplan.h"
#include "models/stringcandidatetest.h"

using namespace velorin;
using List = std::vector<std::string>;

namespace {

// One thread: the order of the candidates without any join; the test below checks that more
// threads give the same.
List fixedPointsOf(const SearchPlan& plan)
{
    return velorin::fixedPointsOf(plan, 1);
}

SearchPlan planOf(const std::string& powerText)
{
    const FixedPointRequest request = fixedPointRequest(powerText);
    EXPECT_EQ(request.kind, FixedPointRequest::Kind::Search) << powerText;
    return request.plan;
}

TEST(FixedPointSearch, FindsTheKnownListsInTheOrderOfTheCandidates)
{
    const struct {
        const char* power;
        List expected;
    } cases[] = {
        // 370 comes from "73" (size 2), before 153 from "531" (size 3).
        {"3", {"370", "407", "153", "371"}},
        {"4", {"8208", "1634", "9474"}},
        {"5", {"4150", "4151", "93084", "54748", "92727", "194979"}},
        {"6", {"548834"}},
        {"7", {"9800817", "4210818", "1741725", "9926315", "14459929"}},
        {"8", {"24678050", "24678051", "88593477"}},
        {"9", {"146511208", "472335975", "534494836", "912985153"}},
        {"10", {"4679307774"}},
        {"11", {"32164049650", "40028394225", "42678290603", "49388550606", "32164049651", "44708635679",
                "94204591914", "82693916578"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedPointsOf(planOf(c.power)), c.expected) << "k = " << c.power;
}

TEST(FixedPointSearch, PlansTheSizesAndTheNinePrefix)
{
    const struct {
        const char* power;
        std::int32_t k;
        std::int32_t prefix;
        int lastSize;
    } cases[] = {
        {"3", 3, 0, 3},     {"4", 4, 0, 5},       {"10", 10, 0, 11},   {"11", 11, 0, 12},   {"14", 14, 2, 12},
        {"57", 57, 41, 12}, {"56", 56, 44, 12},   {"58", 58, 46, 12},  {"0", 0, 0, 12},    {"-5", -5, 0, 12},
        {"3.5", 4, 0, 12},  {"12.5", 12, 0, 12},  {"13.5", 14, 2, 12}, {"14.5", 14, 2, 12}, {"57.0", 57, 41, 12},
        {"32767", 32767, 32755, 12},
        // The comma and the short forms, read alike under every locale.
        {"4,5", 4, 0, 12},  {"13,5", 14, 2, 12},  {"4.", 4, 0, 5},     {"4,", 4, 0, 5},     {",5", 0, 0, 12},
    };
    for (const auto& c : cases) {
        const SearchPlan plan = planOf(c.power);
        EXPECT_EQ(plan.k, c.k) << c.power;
        EXPECT_EQ(plan.prefixLength, c.prefix) << c.power;
        EXPECT_EQ(plan.lastSize, c.lastSize) << c.power;
    }
    EXPECT_EQ(ninePrefixLength(12), 0);
    EXPECT_EQ(ninePrefixLength(13), 1);
    EXPECT_EQ(ninePrefixLength(14), 2);
    EXPECT_EQ(ninePrefixLength(57), 41);
}

TEST(FixedPointSearch, AnswersTheSpecialPowersWithoutSearching)
{
    EXPECT_EQ(fixedPointRequest("1").kind, FixedPointRequest::Kind::Trivial);
    EXPECT_EQ(fixedPointRequest(" 1.0 ").kind, FixedPointRequest::Kind::Trivial);
    for (const char* power : {"2", "12", "13", "15", "18", "22", "26", "28", "30", "36", "2,0"})
        EXPECT_EQ(fixedPointRequest(power).kind, FixedPointRequest::Kind::NoFixedPoint) << power;
    for (const char* power : {"2.5", "0.7", "37", "-2"})
        EXPECT_EQ(fixedPointRequest(power).kind, FixedPointRequest::Kind::Search) << power;
}

TEST(FixedPointSearch, RefusesWhatCannotBeSearched)
{
    // 32768: 32756 nines and 12 digits would make a candidate of 32768 digits.
    for (const char* power : {"", "  ", "trois", "3a", "1e3", "<b>3</b>", "34339", "99999999999", "-2147483649",
                              "32768", "32767.5"}) {
        const FixedPointRequest request = fixedPointRequest(power);
        EXPECT_EQ(request.kind, FixedPointRequest::Kind::Refused) << power;
        EXPECT_FALSE(request.refusal.empty()) << power;
    }
    EXPECT_NE(fixedPointRequest("32768").refusal.find("32767"), std::string::npos);
}

// The fast search must give exactly what the string candidate test gives: the literal T_k on the
// small sizes (it is slow for large powers), the counting T_k (itself checked against the literal
// one) on more. Besides the powers as typed, plans that put nines before small powers' candidates,
// where the prefix leads to fixed points (9474 from "744" after one nine).
struct CrossCheck {
    const char* name;
    SearchPlan plan;
    int literalUpTo; // 1: no literal run
    int countingUpTo;
};

std::vector<CrossCheck> crossChecks()
{
    std::vector<CrossCheck> checks;
    const struct {
        const char* power;
        int literalUpTo;
        int countingUpTo;
    } powers[] = {
        {"3", 3, 3},  {"4", 5, 5},  {"5", 5, 6},  {"7", 4, 8},  {"0.7", 4, 9}, {"-1", 3, 8}, {"0", 3, 5},
        {"14", 3, 8}, {"17", 3, 7}, {"19", 3, 6}, {"24", 2, 6}, {"39", 2, 5}, {"57", 2, 4}, {"120", 1, 4},
    };
    for (const auto& p : powers)
        checks.push_back({p.power, planOf(p.power), p.literalUpTo, p.countingUpTo});
    checks.push_back({"k = 4 after one nine", {4, 1, 5}, 5, 5});
    checks.push_back({"k = 5 after two nines", {5, 2, 6}, 5, 6});
    checks.push_back({"k = 7 after one nine", {7, 1, 8}, 4, 8});
    checks.push_back({"k = 9 after one nine", {9, 1, 9}, 3, 9});
    return checks;
}

TEST(FixedPointSearch, AgreesWithTheStringCandidateTest)
{
    for (const CrossCheck& c : crossChecks()) {
        SearchPlan plan = c.plan;
        for (const auto& [last, tk] : {std::pair{c.literalUpTo, StringTk::Literal}, std::pair{c.countingUpTo, StringTk::Counting}}) {
            if (last < 2)
                continue;
            plan.lastSize = last;
            EXPECT_EQ(fixedPointsOf(plan), stringSearch(plan, 2, last, tk))
                << c.name << ", sizes 2 to " << last << (tk == StringTk::Literal ? ", literal" : ", counting");
        }
    }
    // The prefix plans do find something, so the comparison is not one of empty lists only.
    EXPECT_EQ(fixedPointsOf({4, 1, 5}), (List{"9474"}));
    EXPECT_FALSE(fixedPointsOf({5, 2, 6}).empty());
}

// Both representations on the same plans, where both apply: the one that the dispatch does not
// pick for a power must agree too.
TEST(FixedPointSearch, NativeAndLimbSearchesAgree)
{
    std::vector<SearchPlan> plans{{4, 1, 5}, {5, 2, 6}, {7, 1, 8}};
    for (const char* power : {"3", "0.7", "9", "11", "14", "16", "17", "18.4"})
        plans.push_back(planOf(power));
    for (const SearchPlan& plan : plans) {
        ASSERT_TRUE(detail::nativeSearchFits(plan)) << plan.k;
        EXPECT_EQ(detail::nativeSearch(plan, 1), detail::limbSearch(plan, 1)) << plan.k << " after " << plan.prefixLength << " nines";
    }
    EXPECT_FALSE(detail::nativeSearchFits(planOf("19")));
}

// From k = 340 on, the k - 12 nines of every candidate make its image a larger than T_k of any
// number of a's length: the search is skipped. Below, the bound never holds; at its first powers,
// where the limbs are still short, the enumeration that it skips indeed finds nothing.
TEST(FixedPointSearch, NinesThatOutgrowEveryImageLeaveNothingToSearch)
{
    const auto plan = [](std::int32_t k) { return SearchPlan{k, ninePrefixLength(k), lastSize(k)}; };
    for (std::int32_t k = 1; k < 340; ++k)
        EXPECT_FALSE(detail::imagesOutgrowTheirSums(plan(k))) << "k = " << k;
    for (const std::int32_t k : {340, 341, 400, 1000, 9999, 32767})
        EXPECT_TRUE(detail::imagesOutgrowTheirSums(plan(k))) << "k = " << k;
    for (const std::int32_t k : {340, 341}) {
        EXPECT_TRUE(detail::limbSearch(plan(k), 4).empty()) << "k = " << k;
        EXPECT_TRUE(fixedPointsOf(plan(k)).empty()) << "k = " << k;
    }
    EXPECT_FALSE(detail::imagesOutgrowTheirSums(SearchPlan{400, 0, 12})) << "no nines, no bound";
}

// The subtrees run on several threads, their lists joined in their order: the fixed points come
// in the order of the candidates whatever the number of threads, duplicates included. The plans
// are large enough to be spread (k = 11 and 3.5 on limbs, about 10 ms each; k = 39 with its 27
// nines): 3.5 searches with T_4 and lands on 1634 and 9474 again and again, k = 11 reaches
// 32164049651 from two candidates.
TEST(FixedPointSearch, EveryThreadCountGivesTheSameList)
{
    for (const char* power : {"11", "3.5", "39"}) {
        const SearchPlan plan = planOf(power);
        const List one = detail::limbSearch(plan, 1);
        EXPECT_EQ(one, fixedPointsOf(plan)) << power;
        for (const unsigned threads : {2u, 3u, 16u, 64u}) {
            EXPECT_EQ(detail::limbSearch(plan, threads), one) << "k = " << power << " on " << threads << " threads";
            EXPECT_EQ(velorin::fixedPointsOf(plan, threads), one) << "k = " << power << " on " << threads << " threads";
        }
    }
}

// A search runs on one thread below 2 ms of work (k = 11 on native integers), then on a thread
// per 0.25 ms, as many as allowed.
TEST(FixedPointSearch, SpreadsOnlyWorkThatPaysForItsThreads)
{
    const struct {
        std::int64_t work;
        unsigned threads;
        unsigned expected;
    } cases[] = {
        {0, 16, 1},          {1'999'999, 16, 1},   {2'000'000, 16, 8}, {2'000'000, 4, 4},
        {4'000'000, 16, 16}, {4'600'000'000, 16, 16}, {4'600'000'000, 1, 1}, {4'600'000'000, 0, 1},
        {4'600'000'000, 64, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::threadsForWork(c.work, c.threads), c.expected) << c.work << " ns, " << c.threads << " threads";
}

TEST(FixedPointSearch, TrivialPowerThroughARoundingFindsTheDigitSums)
{
    // 0.7 is not 1, so it searches with T_1: every candidate whose digits add up to at most 9.
    const List found = fixedPointsOf(planOf("0.7"));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "2"); // from "11"
    for (const auto& a : found)
        EXPECT_EQ(a.size(), 1u);
    EXPECT_TRUE(fixedPointsOf(planOf("-3")).empty());
    EXPECT_TRUE(fixedPointsOf(planOf("0")).empty());
}

TEST(FixedPointSearch, LiteralCandidateTestOnSingleCandidates)
{
    const SearchPlan three{3, 0, 3};
    EXPECT_EQ(PfixeK("73", three), std::optional<std::string>("370"));
    EXPECT_EQ(PfixeK("11", three), std::nullopt); // 2, then 8
    // k = 14 puts two nines before "11".
    const SearchPlan fourteen = planOf("14");
    EXPECT_EQ(StringCandidateTest(fourteen, StringTk::Literal)("11"), StringCandidateTest(fourteen, StringTk::Counting)("11"));
}

} // namespace
