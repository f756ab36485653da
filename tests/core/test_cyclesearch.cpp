/*
 * Checks the search for the cycle that repeated digit-power sums fall into, from the stores that
 * remember iterates up to the text written for a found cycle. searchCycle applies a DigitPowerMap
 * step by step, asks its callback at set steps, and ends with a cycle, a limit, a stop or a
 * refusal. Its entry and order then feed ListeCycle and cycleRecord. IterateStore is compared with
 * the simpler QuadraticStore, which serves as the reference, and HashIndex is tested on its own.
 */
#include <gtest/gtest.h>

#include <random>

#include "arith/limits.h"
#include "cycles/cyclesearch.h"
#include "cycles/iteratestore.h"
#include "cycles/listecycle.h"
#include "models/quadraticstore.h"

using namespace velorin;

namespace {

// Plain repetition without any store, used to work out expected iterates. With times 0 it returns
// p untouched, leading zeros included.
std::string iterate(const std::string& p, std::int32_t k, int times)
{
    const DigitPowerMap map(k);
    std::string value = p;
    for (int i = 0; i < times; ++i)
        value = map(value);
    return value;
}

TEST(ListeCycle, ListsTheMembersThenTheExtremesByValue)
{
    // Members start at the given entry and follow the map: 16, 1+36=37, 9+49=58 and so on to 4.
    // The extremes compare as numbers, since as text "145" would come before "4". An order of 0
    // still lists the entry itself.
    const struct {
        std::string ent;
        std::int32_t ord;
        std::int32_t k;
        std::string expected;
    } cases[] = {
        {"153", 1, 3, "(153)\r\nPoints extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3"},
        {"244", 2, 3, "(244, 136)\r\nPoints extrêmes du cycle: 136, 244 nombre de chiffres maximum: 3"},
        {"16", 8, 2, "(16, 37, 58, 89, 145, 42, 20, 4)\r\nPoints extrêmes du cycle: 4, 145 nombre de chiffres maximum: 3"},
        {"153", 0, 3, "(153)\r\nPoints extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3"},
        {"0", 1, 0, "(0)\r\nPoints extrêmes du cycle: 0, 0 nombre de chiffres maximum: 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListeCycle(c.ent, c.ord, DigitPowerMap(c.k)), c.expected) << c.ent << " k=" << c.k;
}

TEST(CycleRecord, PutsTheHeadingBeforeTheCycleText)
{
    const DigitPowerMap map(3);
    EXPECT_EQ(cycleRecord("3", "789", "153", 1, map),
              " Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n" + ListeCycle("153", 1, map));
    // The heading uses the two texts as given, even empty, while the members come from the map.
    EXPECT_EQ(cycleRecord("", "", "244", 2, map), " Puissance k= . Pour : Convergence vers le CYCLE d'ORDRE 2:\r\n"
                                                  "(244, 136)\r\nPoints extrêmes du cycle: 136, 244 nombre de chiffres maximum: 3");
}

// The record is built in the buffer reserved for it: a buffer that had to grow would end up about
// twice the record's size, which for the largest records is what does not fit in memory. (The
// reserve is looser for small powers, whose members are short beside the bound's margin.)
TEST(CycleRecord, FitsTheBufferReservedForIt)
{
    const struct {
        std::string p;
        std::int32_t k;
    } cases[] = {{"2237", 26}, {"179", 18}, {"4", 2}};
    for (const auto& c : cases) {
        const DigitPowerMap map(c.k);
        // Answers yes to each question, so that only a cycle, a limit or a refusal can end the
        // search.
        const SearchResult search = searchCycle(c.p, map, kMillionLimits, [](std::int32_t, const std::string&) { return true; });
        ASSERT_EQ(search.end, SearchEnd::CycleFound) << c.k;
        const std::string record = cycleRecord(std::to_string(c.k), c.p, search.entry, search.order, map);
        EXPECT_EQ(record.substr(record.find("\r\n") + 2), ListeCycle(search.entry, search.order, map)) << c.k;
        // Short cycles skip the capacity check: p=4 with k=2 has order 8, whereas p=179 with k=18
        // has 1658 - 695 = 963.
        if (search.order > 100) {
            EXPECT_LT(static_cast<double>(record.capacity()), 1.5 * static_cast<double>(record.size())) << c.k;
        }
    }
}

// One search and its expected outcome. firstStep and entry are compared only when end is
// CycleFound; questions lists, in order, the steps at which the callback must be asked.
struct SearchCase {
    const char* name;
    std::string p;
    std::int32_t k;
    CycleLimits limits;
    SearchEnd end;
    std::int32_t step;
    std::int32_t firstStep;
    std::string entry;
    std::vector<std::int32_t> questions;
};
// GoogleTest finds this by its name and argument types and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchCycleTest : public testing::TestWithParam<SearchCase> {};
TEST_P(SearchCycleTest, EndsWhereTheQuadraticStoreEnds)
{
    const auto& c = GetParam();
    std::vector<std::int32_t> questions;
    // The question for step n comes before that step is run, so the text passed is the iterate of
    // step n-1.
    const SearchResult result = searchCycle(c.p, DigitPowerMap(c.k), c.limits, [&](std::int32_t step, const std::string& current) {
        questions.push_back(step);
        EXPECT_EQ(current, iterate(c.p, c.k, step - 1)) << "the question shows the (n-1)-th iterate";
        return true;
    });
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(questions, c.questions);
    if (c.end == SearchEnd::CycleFound) {
        EXPECT_EQ(result.firstStep, c.firstStep);
        // For 789 with k=3 the steps give 1584, 702, 351, 153, 153: the repeat is found at step 5,
        // was first seen at step 4, and the order is 1.
        EXPECT_EQ(result.order, c.step - c.firstStep);
        EXPECT_EQ(result.entry, c.entry);
    }
}
// Limits are the last step allowed, then the spacing of the questions. The start p is not
// compared: 136 gives 244, 136, 244, so the cycle is found at step 3 against step 1, not at step
// 2. With {5, 5} the question precedes the very step that finds the cycle; with {4, 1000} the
// search ends on the first 153, one step before its repeat.
INSTANTIATE_TEST_SUITE_P(Cases, SearchCycleTest, testing::Values(
    SearchCase{"Cube789", "789", 3, kSyracuseLimits, SearchEnd::CycleFound, 5, 4, "153", {}},
    SearchCase{"StartOnTheCycleIsNotCompared", "136", 3, kSyracuseLimits, SearchEnd::CycleFound, 3, 1, "244", {}},
    SearchCase{"SquaresOfFour", "4", 2, kSyracuseLimits, SearchEnd::CycleFound, 9, 1, "16", {}},
    SearchCase{"LeadingZerosInP", "0153", 3, kSyracuseLimits, SearchEnd::CycleFound, 2, 1, "153", {}},
    SearchCase{"EmptyPIsZero", "", 3, kSyracuseLimits, SearchEnd::CycleFound, 2, 1, "0", {}},
    SearchCase{"PowerZeroPassesThroughTheEmptyText", "789", 0, kSyracuseLimits, SearchEnd::CycleFound, 3, 2, "0", {}},
    SearchCase{"NeedsMoreThan999Steps", "179", 18, kSyracuseLimits, SearchEnd::CycleFound, 1658, 695,
               iterate("179", 18, 1658), {1000}},
    SearchCase{"FoundAtAQuestionStep", "789", 3, {5, 5}, SearchEnd::CycleFound, 5, 4, "153", {5}},
    SearchCase{"YesAtTheLastStepRunsIt", "179", 18, {1000, 1000}, SearchEnd::LimitReached, 1000, 0, "", {1000}},
    SearchCase{"OneStepShortOfTheRepeat", "789", 3, {4, 1000}, SearchEnd::LimitReached, 4, 0, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchCycle, NoStopsBeforeTheStep)
{
    int asked = 0;
    const SearchResult result = searchCycle("179", DigitPowerMap(18), kSyracuseLimits, [&](std::int32_t, const std::string&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(result.end, SearchEnd::StoppedByUser);
    // The step reported is the one that was asked about and not run.
    EXPECT_EQ(result.step, 1000);
    EXPECT_EQ(asked, 1);
}

TEST(SearchCycle, RefusesWhatTkCannotTake)
{
    // Would say yes, but these searches are refused at step 1 or 2, before a question is due.
    const auto never = [](std::int32_t, const std::string&) { return true; };
    const SearchResult letter = searchCycle("7x", DigitPowerMap(3), kSyracuseLimits, never);
    EXPECT_EQ(letter.end, SearchEnd::Refused);
    EXPECT_EQ(letter.step, 1);
    EXPECT_EQ(letter.refusal.kind, Refusal::Kind::NotADigit);
    // One digit too many: the 32767 nines below pass step 1 and are refused only at step 2, when
    // their iterate becomes the input.
    const SearchResult tooLong = searchCycle(std::string(32768, '1'), DigitPowerMap(3), kSyracuseLimits, never);
    EXPECT_EQ(tooLong.refusal.kind, Refusal::Kind::TooManyDigits);
    EXPECT_EQ(tooLong.step, 1);
    // The first iterate of 32767 nines at the largest power outgrows what T_k can take.
    const SearchResult grown = searchCycle(std::string(32767, '9'), DigitPowerMap(kMaxPower), kSyracuseLimits, never);
    EXPECT_EQ(grown.end, SearchEnd::Refused);
    EXPECT_EQ(grown.step, 2);
    EXPECT_EQ(grown.refusal.kind, Refusal::Kind::TooManyDigits);
}

// Feeds the same iterates to both stores and checks they answer alike at every step, and that
// the fast store recomputes every entry exactly.
void crossCheck(const std::string& p, std::int32_t k, std::int32_t checkpointEvery, IterateStore::Hash hash)
{
    const DigitPowerMap map(k);
    IterateStore fast(map, p, checkpointEvery, hash);
    // Sized for the 20000 steps of the loop below.
    QuadraticStore plain(p, 20000);
    std::string value = p;
    for (int n = 1; n <= 20000; ++n) {
        value = map(value);
        // 0 means the iterate is new; anything else is a repeat and ends the run, after both
        // stores have given the same answer.
        const std::int32_t expected = plain.add(value);
        ASSERT_EQ(fast.add(value), expected) << "p=" << p << " k=" << k << " step " << n;
        if (expected != 0)
            break;
    }
    ASSERT_EQ(fast.steps(), plain.steps());
    // The stride grows with the step: 1 below step 50, 2 from 50, 21 at step 1000. Early entries
    // are all compared and long runs are sampled, starting with step 0, before anything was added.
    for (std::int32_t step = 0; step <= plain.steps(); step += 1 + step / 50)
        ASSERT_EQ(fast.entry(step), plain.entry(step)) << "entry " << step;
}

TEST(IterateStore, AgreesWithTheQuadraticStore)
{
    crossCheck("179", 18, IterateStore::kCheckpointEvery, &hashText);
    crossCheck("2237", 26, IterateStore::kCheckpointEvery, &hashText);
    // A start with a leading zero, and checkpoints only two steps apart.
    crossCheck("0789", 3, 2, &hashText);
    std::mt19937 random(2006);
    // The fixed seed repeats the same draws at each run: starts below 100000, powers 5 to 24,
    // checkpoints 1 to 300 steps apart.
    for (int round = 0; round < 20; ++round)
        crossCheck(std::to_string(random() % 100000), static_cast<std::int32_t>(5 + random() % 20), 1 + random() % 300, &hashText);
}

TEST(IterateStore, StaysExactWhenHashesCollide)
{
    // A hundred hash values for the whole iteration: every step meets dozens of earlier ones
    // under its hash, and only the exact comparison can tell them apart.
    const auto lastDigits = [](std::string_view text) -> std::uint64_t {
        // Works on character codes: "153" and "1053" both end in '5', '3' and give 53 * 10 + 51 =
        // 581. Two digits give 528 to 627, so the values 100 and 101 of shorter texts stay apart
        // from them.
        return text.size() < 2 ? 100 + text.size() : static_cast<std::uint64_t>(text[text.size() - 2] * 10 + text.back());
    };
    crossCheck("179", 18, 7, lastDigits);
    crossCheck("2237", 26, 3, lastDigits);
}

TEST(HashIndex, KeepsEveryStepOfOneHash)
{
    HashIndex index;
    for (std::int32_t step = 1; step <= 5000; ++step)
        index.insert(static_cast<std::uint64_t>(step % 3), step);
    std::vector<std::int32_t> seen;
    // A callback that returns false makes find go on to the next step under that hash. Steps 1, 4,
    // ... 4999 make 1667, and 0 reports that none was accepted; steps start at 1, so 0 is free for
    // this.
    EXPECT_EQ(index.find(1, [&](std::int32_t step) { seen.push_back(step); return false; }), 0);
    EXPECT_EQ(seen.size(), 1667u);
    // The step accepted by the callback is returned; 4997 = 3 * 1665 + 2, so it lies under hash 2.
    EXPECT_EQ(index.find(2, [](std::int32_t step) { return step == 4997; }), 4997);
    // Nothing was inserted under 7, so even a callback that accepts everything yields 0.
    EXPECT_EQ(index.find(7, [](std::int32_t) { return true; }), 0);
    EXPECT_NE(hashText("153"), hashText("1530"));
    EXPECT_NE(hashText(""), hashText("0"));
}

} // namespace
