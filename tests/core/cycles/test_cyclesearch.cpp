#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "arith/limits.h"
#include "cycles/cyclesearch.h"
#include "cycles/iterate.h"
#include "cycles/iteratestore.h"
#include "cycles/listecycle.h"
#include "cycles/recentcounts.h"
#include "models/quadraticstore.h"

using namespace velorin;

namespace {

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
    EXPECT_EQ(cycleRecord("", "", "244", 2, map), " Puissance k= . Pour : Convergence vers le CYCLE d'ORDRE 2:\r\n"
                                                  "(244, 136)\r\nPoints extrêmes du cycle: 136, 244 nombre de chiffres maximum: 3");
}

// The record given in pieces is the record: whole, in order, in pieces of a bounded size, none
// of which ends between the CR and the LF of a line end (a writer turns each CR LF into LF).
TEST(CycleRecord, WrittenInPiecesIsTheWholeRecord)
{
    const struct {
        std::string p;
        std::int32_t k;
    } cases[] = {{"789", 3}, {"4", 2}, {"2237", 26}, {"179", 18}, {"2", 60}};
    for (const auto& c : cases) {
        const DigitPowerMap map(c.k);
        const SearchResult search = searchCycle(c.p, map, kMillionLimits, [](std::int32_t, const std::string&) { return true; });
        ASSERT_EQ(search.end, SearchEnd::CycleFound) << c.k;
        std::string joined;
        std::vector<std::size_t> sizes;
        writeCycleRecord(std::to_string(c.k), c.p, search.entry, search.order, map, [&](std::string_view piece) {
            sizes.push_back(piece.size());
            EXPECT_FALSE(!piece.empty() && piece.back() == '\r') << c.k;
            joined += piece;
        });
        EXPECT_EQ(joined, cycleRecord(std::to_string(c.k), c.p, search.entry, search.order, map)) << c.k;
        ASSERT_FALSE(sizes.empty());
        EXPECT_GT(sizes.back(), 0U) << c.k;
        // Each piece but the last is full: 64 KB and at most a member and its ", " more.
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
            EXPECT_GE(sizes[i], std::size_t{1} << 16) << c.k;
            EXPECT_LE(sizes[i], (std::size_t{1} << 16) + 2 + 100) << c.k;
        }
    }
}

// The record of a search's cycle, its members summed from the counts that the search kept, is
// the record iterated from the entry: short and long cycles, an order of 1, and a cycle entered
// at T_k(p) itself.
TEST(CycleRecord, SummedFromTheSearchsCountsIsTheSame)
{
    const struct {
        std::string p;
        std::int32_t k;
    } cases[] = {{"789", 3}, {"4", 2}, {"2237", 26}, {"179", 18}, {"2", 60}, {"153", 3}, {"136", 3}};
    for (const auto& c : cases) {
        const DigitPowerMap map(c.k);
        const SearchResult search = searchCycle(c.p, map, kMillionLimits, [](std::int32_t, const std::string&) { return true; });
        ASSERT_EQ(search.end, SearchEnd::CycleFound) << c.k;
        ASSERT_TRUE(search.recentCounts != nullptr);
        EXPECT_TRUE(search.recentCounts->holds(search.firstStep, search.firstStep + search.order - 2)) << c.k;
        std::string joined;
        writeCycleRecord(std::to_string(c.k), c.p, search, map, [&](std::string_view piece) { joined += piece; });
        EXPECT_EQ(joined, cycleRecord(std::to_string(c.k), c.p, search.entry, search.order, map)) << c.k;
    }
}

// The counts of the last values, by step, as many as the room asked rounds up to; the oldest go.
TEST(RecentCounts, HoldsTheLastValuesOnly)
{
    RecentCounts recent(3);
    const auto countsOf = [](std::int32_t step) {
        detail::DigitCounts counts{};
        for (std::size_t d = 1; d < 10; ++d)
            counts[d] = static_cast<std::uint32_t>(step * 100 + static_cast<std::int32_t>(d)) + (d == 9 ? 32000U : 0U);
        return counts;
    };
    EXPECT_FALSE(recent.holds(1, 1));
    for (std::int32_t step = 1; step <= 10; ++step)
        recent.keep(step, countsOf(step));
    EXPECT_TRUE(recent.holds(7, 10));
    EXPECT_TRUE(recent.holds(10, 9)); // none
    EXPECT_FALSE(recent.holds(6, 10));
    EXPECT_FALSE(recent.holds(7, 11));
    EXPECT_FALSE(recent.holds(0, 3));
    for (std::int32_t step = 7; step <= 10; ++step) {
        detail::DigitCounts expected = countsOf(step);
        expected[0] = 0;
        EXPECT_EQ(recent.at(step), expected) << step;
    }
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
        const SearchResult search = searchCycle(c.p, map, kMillionLimits, [](std::int32_t, const std::string&) { return true; });
        ASSERT_EQ(search.end, SearchEnd::CycleFound) << c.k;
        const std::string record = cycleRecord(std::to_string(c.k), c.p, search.entry, search.order, map);
        EXPECT_EQ(record.substr(record.find("\r\n") + 2), ListeCycle(search.entry, search.order, map)) << c.k;
        if (search.order > 100) {
            EXPECT_LT(static_cast<double>(record.capacity()), 1.5 * static_cast<double>(record.size())) << c.k;
        }
    }
}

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
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchCycleTest : public testing::TestWithParam<SearchCase> {};
TEST_P(SearchCycleTest, EndsWhereTheQuadraticStoreEnds)
{
    const auto& c = GetParam();
    std::vector<std::int32_t> questions;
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
        EXPECT_EQ(result.order, c.step - c.firstStep);
        EXPECT_EQ(result.entry, c.entry);
    }
}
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
    SearchCase{"OneStepShortOfTheRepeat", "789", 3, {4, 1000}, SearchEnd::LimitReached, 4, 0, "", {}},
    // 351 and 153 have the same digits: their counts repeat at (3, 4), their values at (4, 5).
    SearchCase{"RepeatAtTheLimit", "789", 3, {5, 1000}, SearchEnd::CycleFound, 5, 4, "153", {}},
    SearchCase{"NoQuestionAfterTheRepeat", "789", 3, {6, 6}, SearchEnd::CycleFound, 5, 4, "153", {}},
    // 74221, 424, 136, 244, 136: the counts of 424 and 244 repeat at (1, 3), the values at (2, 4).
    SearchCase{"CountsRepeatAStepBeforeTheValues", "74221", 3, kSyracuseLimits, SearchEnd::CycleFound, 4, 2, "136", {}},
    SearchCase{"ValuesRepeatJustPastTheLimit", "74221", 3, {3, 1000}, SearchEnd::LimitReached, 3, 0, "", {}},
    SearchCase{"QuestionDueWhereTheValuesRepeat", "74221", 3, {4, 4}, SearchEnd::CycleFound, 4, 2, "136", {4}},
    SearchCase{"QuestionBeforeTheCountsRepeat", "74221", 3, {4, 3}, SearchEnd::CycleFound, 4, 2, "136", {3}},
    // 424, 136, 244, 136: 244 has the digits of p, which is never compared.
    SearchCase{"PermutationOfPIsNotCompared", "424", 3, kSyracuseLimits, SearchEnd::CycleFound, 3, 1, "136", {}},
    // "0000" is not "0": under a power of 0 it gives the empty text, then "0", "0".
    SearchCase{"ZerosUnderPowerZeroGiveTheEmptyText", "0000", 0, kSyracuseLimits, SearchEnd::CycleFound, 3, 2, "0", {}},
    SearchCase{"QuestionShowsTheEmptyText", "789", -2, {1000, 2}, SearchEnd::CycleFound, 3, 2, "0", {2}},
    SearchCase{"ZeroLikePUnderPowerZero", "-0", 0, kSyracuseLimits, SearchEnd::CycleFound, 2, 1, "0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchCycle, NoStopsBeforeTheStep)
{
    int asked = 0;
    const SearchResult result = searchCycle("179", DigitPowerMap(18), kSyracuseLimits, [&](std::int32_t, const std::string&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(result.end, SearchEnd::StoppedByUser);
    EXPECT_EQ(result.step, 1000);
    EXPECT_EQ(asked, 1);
}

TEST(SearchCycle, NoAtTheQuestionWhereTheValuesRepeatStopsTheSearch)
{
    const SearchResult result = searchCycle("74221", DigitPowerMap(3), {1000, 4}, [](std::int32_t, const std::string&) { return false; });
    EXPECT_EQ(result.end, SearchEnd::StoppedByUser);
    EXPECT_EQ(result.step, 4);
}

TEST(SearchCycle, RefusesWhatTkCannotTake)
{
    const auto never = [](std::int32_t, const std::string&) { return true; };
    const SearchResult letter = searchCycle("7x", DigitPowerMap(3), kSyracuseLimits, never);
    EXPECT_EQ(letter.end, SearchEnd::Refused);
    EXPECT_EQ(letter.step, 1);
    EXPECT_EQ(letter.refusal.kind, Refusal::Kind::NotADigit);
    const SearchResult tooLong = searchCycle(std::string(32768, '1'), DigitPowerMap(3), kSyracuseLimits, never);
    EXPECT_EQ(tooLong.refusal.kind, Refusal::Kind::TooManyDigits);
    EXPECT_EQ(tooLong.step, 1);
    // The first iterate of 32767 nines at the largest power outgrows what T_k can take.
    const SearchResult grown = searchCycle(std::string(32767, '9'), DigitPowerMap(kMaxPower), kSyracuseLimits, never);
    EXPECT_EQ(grown.end, SearchEnd::Refused);
    EXPECT_EQ(grown.step, 2);
    EXPECT_EQ(grown.refusal.kind, Refusal::Kind::TooManyDigits);
}

// The search as the window describes it, on the plain store: a question before every step that
// is a multiple of the interval, showing the value that the step transforms (No at step noAt),
// then T_k of that value as text, compared with entries 1 to n - 1.
struct ModelRun {
    SearchResult result;
    std::vector<std::pair<std::int32_t, std::string>> questions;
};
ModelRun modelSearch(const std::string& p, std::int32_t k, CycleLimits limits, std::int32_t noAt)
{
    const DigitPowerMap map(k, detail::Isa::Baseline);
    QuadraticStore store(p, limits.steps);
    ModelRun run;
    std::string value = p;
    for (std::int32_t n = 1; n <= limits.steps; ++n) {
        run.result.step = n;
        if (limits.questionEvery > 0 && n % limits.questionEvery == 0) {
            run.questions.emplace_back(n, value);
            if (n == noAt) {
                run.result.end = SearchEnd::StoppedByUser;
                return run;
            }
        }
        value = map(value);
        if (const std::int32_t j = store.add(value)) {
            run.result = {SearchEnd::CycleFound, value, n - j, n, j, {}, 0, nullptr};
            return run;
        }
    }
    run.result.end = SearchEnd::LimitReached;
    return run;
}

// Every limit and question interval around the step of the repeat, answered Oui throughout or Non
// at the last question, against the model: the same end, step, cycle, and questions with the
// same texts. The iterations include repeats of the counts at the step before the values'. The
// limits and intervals reach further back than the steps by which the store hears each value late.
TEST(SearchCycle, AgreesWithThePlainStoreAroundEveryRepeat)
{
    std::vector<std::pair<std::string, std::int32_t>> starts{{"74221", 3}, {"789", 3}, {"424", 3}, {"4", 2},
                                                             {"0153", 3}, {"", 5}, {"789", 0}};
    std::mt19937 random(2027);
    for (int i = 0; i < 30; ++i)
        starts.emplace_back(std::to_string(random() % 1000000), static_cast<std::int32_t>(2 + random() % 7));
    for (const auto& [p, k] : starts) {
        const std::int32_t repeat = modelSearch(p, k, {5000, 0}, 0).result.step;
        std::vector<std::int32_t> intervals{0, 1, 2, 3};
        for (std::int32_t every = std::max(4, repeat - 8); every <= repeat + 1; ++every)
            intervals.push_back(every);
        for (std::int32_t limit = std::max(1, repeat - 8); limit <= repeat + 1; ++limit) {
            for (const std::int32_t every : intervals) {
                for (const bool sayNo : {false, true}) {
                    const CycleLimits limits{limit, std::max(0, every)};
                    const std::int32_t lastQuestion = limits.questionEvery > 0 ? limit / limits.questionEvery * limits.questionEvery : 0;
                    const ModelRun expected = modelSearch(p, k, limits, sayNo ? lastQuestion : 0);
                    ModelRun got;
                    got.result = searchCycle(p, DigitPowerMap(k), limits, [&](std::int32_t step, const std::string& current) {
                        got.questions.emplace_back(step, current);
                        return !(sayNo && step == lastQuestion);
                    });
                    const std::string where = "p=" + p + " k=" + std::to_string(k) + " limit " + std::to_string(limit)
                                            + " every " + std::to_string(limits.questionEvery) + (sayNo ? " No" : "");
                    ASSERT_EQ(got.result.end, expected.result.end) << where;
                    ASSERT_EQ(got.result.step, expected.result.step) << where;
                    ASSERT_EQ(got.questions, expected.questions) << where;
                    if (expected.result.end == SearchEnd::CycleFound) {
                        ASSERT_EQ(got.result.firstStep, expected.result.firstStep) << where;
                        ASSERT_EQ(got.result.order, expected.result.order) << where;
                        ASSERT_EQ(got.result.entry, expected.result.entry) << where;
                    }
                }
            }
        }
    }
}

// Feeds the same iterates to both stores: before the first repeat of a value neither finds
// anything, and at the first repeat both find the same earlier step. Every entry the fast store
// keeps recomputes exactly.
void crossCheck(const std::string& p, std::int32_t k, std::int32_t checkpointEvery, IterateStore::Hash hash)
{
    const DigitPowerMap map(k);
    IterateStore fast(map, checkpointEvery, hash);
    QuadraticStore plain(p, 20001);
    Iterate value(map);
    value.becomeImage(map, map.countsOf(p));
    for (int n = 1; n <= 20000; ++n) {
        const IterateStore::Repeat repeat = fast.add(fast.prepare(value), value);
        const std::int32_t equal = plain.add(value.text());
        ASSERT_EQ(repeat.step, equal) << "p=" << p << " k=" << k << " step " << n;
        if (repeat.step != 0)
            break;
        value.becomeImage(map, value.counts());
    }
    for (std::int32_t step = 1; step <= fast.steps(); step += 1 + step / 50)
        ASSERT_EQ(fast.entry(step).text(), plain.entry(step)) << "entry " << step;
}

TEST(IterateStore, AgreesWithTheQuadraticStore)
{
    crossCheck("179", 18, IterateStore::kCheckpointEvery, &hashLowLimbs);
    crossCheck("2237", 26, IterateStore::kCheckpointEvery, &hashLowLimbs);
    crossCheck("74221", 3, 1, &hashLowLimbs);
    crossCheck("0789", 3, 2, &hashLowLimbs);
    std::mt19937 random(2006);
    for (int round = 0; round < 20; ++round)
        crossCheck(std::to_string(random() % 100000), static_cast<std::int32_t>(5 + random() % 20), 1 + random() % 300, &hashLowLimbs);
}

TEST(IterateStore, StaysExactWhenHashesCollide)
{
    // A hundred hash values for the whole iteration, taken from the counts: every step meets
    // dozens of earlier ones under its hash, values with the same counts among them, and only the
    // exact comparison of the values can tell them apart.
    const auto fewHashes = [](const Iterate& value) -> std::uint64_t {
        return (value.counts()[1] + 7 * value.counts()[8]) % 100;
    };
    crossCheck("179", 18, 7, fewHashes);
    crossCheck("2237", 26, 3, fewHashes);
    crossCheck("74221", 3, 1, fewHashes);
    // One hash for everything.
    crossCheck("789", 3, 2, [](const Iterate&) -> std::uint64_t { return 42; });
}

TEST(HashIndex, KeepsEveryStepOfOneHash)
{
    HashIndex index;
    const auto none = [](std::int32_t) { return false; };
    for (std::int32_t step = 1; step <= 5000; ++step)
        ASSERT_EQ(index.findOrInsert(static_cast<std::uint64_t>(step % 3), step, none), 0);
    std::vector<std::int32_t> seen;
    EXPECT_EQ(index.findOrInsert(1, 5001, [&](std::int32_t step) { seen.push_back(step); return false; }), 0);
    EXPECT_EQ(seen.size(), 1667u);
    EXPECT_EQ(index.findOrInsert(2, 5002, [](std::int32_t step) { return step == 4997; }), 4997);
    EXPECT_EQ(index.size(), 5001u);
}

TEST(HashIndex, GrowingKeepsEveryStepAndTheLargest)
{
    HashIndex index;
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> hashes(300000);
    for (auto& hash : hashes)
        hash = random();
    const auto none = [](std::int32_t) { return false; };
    for (std::size_t i = 0; i < hashes.size(); ++i)
        ASSERT_EQ(index.findOrInsert(hashes[i], static_cast<std::int32_t>(i + 1), none), 0);
    for (std::size_t i = 0; i < hashes.size(); i += 997) {
        const auto step = static_cast<std::int32_t>(i + 1);
        ASSERT_EQ(index.findOrInsert(hashes[i], 0, [&](std::int32_t s) { return s == step; }), step) << i;
    }
    EXPECT_EQ(index.findOrInsert(12345, HashIndex::kMostSteps, none), 0);
    EXPECT_EQ(index.findOrInsert(12345, 1, [](std::int32_t s) { return s == HashIndex::kMostSteps; }), HashIndex::kMostSteps);
    EXPECT_GE(index.bytes(), 8 * index.size()) << "one 8-byte slot per step, at most half full";
    EXPECT_LE(index.bytes(), 8 * 4 * index.size() + 8 * 1024);

    // Made for its entries, an index does not grow while they come.
    HashIndex sized(hashes.size());
    const std::size_t bytes = sized.bytes();
    for (std::size_t i = 0; i < hashes.size(); ++i)
        ASSERT_EQ(sized.findOrInsert(hashes[i], static_cast<std::int32_t>(i + 1), none), 0);
    EXPECT_EQ(sized.bytes(), bytes);
    EXPECT_LE(bytes, 8 * 4 * hashes.size());

    // An index made large holds its tables in one block; given more than it was made for, its
    // tables grow out of the block one by one and keep every step.
    HashIndex outgrown(hashes.size() / 2);
    for (std::size_t i = 0; i < hashes.size(); ++i)
        ASSERT_EQ(outgrown.findOrInsert(hashes[i], static_cast<std::int32_t>(i + 1), none), 0) << i;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        const auto step = static_cast<std::int32_t>(i + 1);
        ASSERT_EQ(outgrown.findOrInsert(hashes[i], 0, [&](std::int32_t s) { return s == step; }), step) << i;
    }
    EXPECT_EQ(outgrown.size(), hashes.size());
}

TEST(HashIndex, TellsTagsApartByTheirLowBits)
{
    // The tag is the low 37 bits: hashes that differ only above them meet in one slot chain and
    // go to the comparison; hashes that differ in bit 36 never do.
    HashIndex index;
    const auto none = [](std::int32_t) { return false; };
    const std::uint64_t hash = 0x0123456789ABCDEFull;
    ASSERT_EQ(index.findOrInsert(hash, 1, none), 0);
    int compared = 0;
    EXPECT_EQ(index.findOrInsert(hash ^ (std::uint64_t{1} << 63), 2, [&](std::int32_t) { ++compared; return false; }), 0);
    EXPECT_EQ(compared, 1);
    compared = 0;
    EXPECT_EQ(index.findOrInsert(hash ^ (std::uint64_t{1} << 36), 3, [&](std::int32_t) { ++compared; return false; }), 0);
    EXPECT_EQ(compared, 0);
}

TEST(IterateStore, HashesTheValuesOfASearchApart)
{
    // The first 5,000 values of T_220 from 2 are all different (the cycle comes after 359,756
    // steps): their hashes differ, down to the tags that the index compares first.
    const DigitPowerMap map(220);
    Iterate value(map);
    value.becomeImage(map, map.countsOf("2"));
    std::set<std::uint64_t> tags;
    for (int n = 0; n < 5000; ++n) {
        tags.insert(hashLowLimbs(value) & ((std::uint64_t{1} << 37) - 1));
        value.becomeImage(map, value.counts());
    }
    EXPECT_EQ(tags.size(), 5000u);
    // Short values too: 1 and 2, and equal values alike.
    Iterate one(map);
    one.becomeImage(map, map.countsOf("1"));
    Iterate two(map);
    two.becomeImage(map, map.countsOf("11"));
    EXPECT_NE(hashLowLimbs(one), hashLowLimbs(two));
    Iterate again(map);
    again.becomeImage(map, map.countsOf("10"));
    EXPECT_EQ(hashLowLimbs(one), hashLowLimbs(again));
}

} // namespace
