/*
 * Checks the search for narcissistic numbers, the table of orders 1 to 39 and the command that
 * shows a row of it. The search is first held against a plain enumeration for small orders; its
 * complete one-thread result, kept by allOrders(), then serves as the reference for the table, for
 * other thread counts and for partial ranges. The numbers are also recomputed from their digits,
 * so agreement between search and table is not the sole evidence. The command tests follow the
 * order of its effects: start point, box, pane.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "arith/digitpower.h"
#include "arith/numbertext.h"
#include "fakewindow.h"
#include "models/literaldecimal.h"
#include "models/narcissisticplain.h"
#include "narcissistic/narcissisticcommand.h"
#include "narcissistic/narcissisticsearch.h"
#include "narcissistic/narcissistictable.h"

using namespace velorin;

namespace {

// The numbers of a row, read back from its text: commas, optional blanks, a final semicolon.
std::vector<std::string> numbersOf(std::string_view row)
{
    // Blanks are dropped wherever they stand, so rows with irregular spacing give the same
    // numbers. The sentence for an order without numbers gives an empty list.
    std::vector<std::string> numbers;
    if (row == "Pas de nombre narcissique parfait;")
        return numbers;
    EXPECT_EQ(row.back(), ';') << row;
    std::string current;
    for (const char c : row.substr(0, row.size() - 1)) {
        if (c == ',') {
            numbers.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current += c;
        }
    }
    // The semicolon was cut off before the loop and no comma follows the last number, so it is
    // added here.
    numbers.push_back(current);
    return numbers;
}

// How the rows are written: ", " between the numbers, ";" after the last.
std::string rowOf(const std::vector<std::string>& numbers)
{
    if (numbers.empty())
        return "Pas de nombre narcissique parfait;";
    std::string row;
    for (const std::string& number : numbers)
        row += (row.empty() ? "" : ", ") + number;
    return row + ";";
}

TEST(NarcissisticSearch, AgreesWithThePlainEnumeration)
{
    for (int k = 1; k <= 18; ++k)
        EXPECT_EQ(narcissisticNumbers(k, 1), narcissisticNumbersPlain(k)) << "order " << k;
}

TEST(NarcissisticSearch, RefusesOrdersItCannotHold)
{
    // Orders run from 1 to 60, and a range is refused if either end lies outside or if its ends
    // are reversed. The plain enumeration has a lower ceiling of its own and refuses 25.
    EXPECT_THROW(narcissisticNumbers(0, 1), std::invalid_argument);
    EXPECT_THROW(narcissisticNumbers(61, 1), std::invalid_argument);
    EXPECT_THROW(narcissisticNumbersOfOrders(0, 3, 1), std::invalid_argument);
    EXPECT_THROW(narcissisticNumbersOfOrders(40, 61, 1), std::invalid_argument);
    EXPECT_THROW(narcissisticNumbersOfOrders(5, 3, 1), std::invalid_argument);
    EXPECT_THROW(narcissisticNumbersPlain(25), std::invalid_argument);
}

// The complete search of every order on one thread, once for the tests below.
const std::vector<std::vector<std::string>>& allOrders()
{
    // A function-local static is computed at the first call, so a filtered run without these tests
    // does not pay for the search. Order k stands at index k - 1. One thread keeps the reference
    // independent of scheduling.
    static const auto all = narcissisticNumbersOfOrders(1, kMaxNarcissisticOrder, 1);
    return all;
}

// Each order reaches the sink once, in increasing order, from whichever thread completes it; after
// a refusal no order comes, whatever the threads still had to do.
TEST(NarcissisticSearch, HandsTheOrdersOverInTurnAndStopsWhenRefused)
{
    for (const unsigned threads : {1u, 8u}) {
        std::vector<int> orders;
        // The sink appends to orders without a lock, so this test relies on the calls never
        // overlapping, even with eight threads.
        searchNarcissisticNumbers(30, 45, threads, [&](int k, const std::vector<std::string>& numbers) {
            orders.push_back(k);
            EXPECT_EQ(numbers, allOrders()[static_cast<std::size_t>(k - 1)]) << "order " << k;
            return true;
        });
        // Both ends of the range are included: 45 - 30 + 1 = 16 orders.
        std::vector<int> expected(16);
        std::iota(expected.begin(), expected.end(), 30);
        EXPECT_EQ(orders, expected) << threads << " threads";

        orders.clear();
        searchNarcissisticNumbers(1, 60, threads, [&](int k, const std::vector<std::string>&) {
            orders.push_back(k);
            // The order that is refused has already been delivered, so 3 is in the list and 4 is
            // not.
            return k < 3;
        });
        EXPECT_EQ(orders, (std::vector<int>{1, 2, 3})) << threads << " threads";
    }
}

TEST(NarcissisticTable, EveryRowIsWhatTheCompleteSearchFinds)
{
    const auto table = narcissisticTable();
    // The sizes are asserted, not merely expected, because the loop below indexes both lists by k
    // - 1.
    ASSERT_EQ(table.size(), 39u);
    ASSERT_EQ(allOrders().size(), 60u);
    for (int k = 1; k <= 39; ++k) {
        const auto& found = allOrders()[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(table[k - 1].order, k);
        EXPECT_EQ(numbersOf(table[k - 1].row), found) << "order " << k;
        // Rows 19 and 39 keep their irregular blanks; every other row is written as rowOf writes it.
        if (k != 19 && k != 39) {
            // Comparing the text as well as the numbers pins the separators, which numbersOf()
            // ignores.
            EXPECT_EQ(table[k - 1].row, rowOf(found)) << "order " << k;
        }
    }
}

// Orders 40 to 60, beyond the table: every number found must have k digits and equal the sum of
// its digits' k-th powers by the literal arithmetic of the models (none is known there: the 88
// narcissistic numbers and 0 all lie in orders 1 to 39).
TEST(NarcissisticSearch, EveryOrderToSixtyGivesOnlyNarcissisticNumbers)
{
    std::size_t count = 0;
    for (int k = 1; k <= kMaxNarcissisticOrder; ++k) {
        const auto& found = allOrders()[static_cast<std::size_t>(k - 1)];
        for (const std::string& number : found) {
            EXPECT_EQ(number.size(), static_cast<std::size_t>(k)) << number;
            EXPECT_EQ(sommepuisLiteral(number, k), number) << "order " << k;
        }
        // All numbers of one order have the same length, so the order of the texts is the order of
        // the values. Once sorted, equal numbers would be neighbours, and adjacent_find() reports
        // any duplicate.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << "order " << k;
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "order " << k;
        if (k > 39) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(found.empty()) << "order " << k << ": " << found.front();
        }
        count += found.size();
    }
    // This total includes 0, which is found at order 1; the table test below leaves it out and
    // arrives at 88.
    EXPECT_EQ(count, 89u);
}

// The tasks run on any number of threads and their findings are sorted by order and value: any
// count, and any range of orders, gives the same lists.
TEST(NarcissisticSearch, EveryThreadCountAndRangeGivesTheSameLists)
{
    for (const unsigned threads : {2u, 3u, 16u}) {
        EXPECT_EQ(narcissisticNumbersOfOrders(1, kMaxNarcissisticOrder, threads), allOrders()) << threads << " threads";
    }
    const struct {
        int first;
        int last;
    } ranges[] = {{1, 1}, {3, 3}, {17, 25}, {39, 39}, {40, 60}, {60, 60}};
    // The ranges cover both ends, single orders, and a stretch without any numbers. A list is
    // indexed from the first order of its range: in 17 to 25, order 20 stands at index 3 of nine.
    for (const auto& range : ranges) {
        const auto lists = narcissisticNumbersOfOrders(range.first, range.last, 5);
        ASSERT_EQ(lists.size(), static_cast<std::size_t>(range.last - range.first + 1));
        for (int k = range.first; k <= range.last; ++k) {
            EXPECT_EQ(lists[static_cast<std::size_t>(k - range.first)], allOrders()[static_cast<std::size_t>(k - 1)])
                << "order " << k << " of " << range.first << "-" << range.last;
            EXPECT_EQ(narcissisticNumbers(k, 4), allOrders()[static_cast<std::size_t>(k - 1)]) << "order " << k;
        }
    }
}

TEST(NarcissisticTable, EveryNumberHasKDigitsAndIsAFixedPoint)
{
    int count = 0;
    for (const NarcissisticRow& row : narcissisticTable()) {
        const DigitPowerMap map(row.order);
        const auto numbers = numbersOf(row.row);
        for (const std::string& number : numbers) {
            EXPECT_EQ(number.size(), static_cast<std::size_t>(row.order)) << number;
            // DigitPowerMap does the sum here, where the search test above uses the literal model,
            // so the rows are checked by a second arithmetic.
            EXPECT_EQ(map(number), number) << "order " << row.order;
            count += number != "0";
        }
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << row.row;
        // The start point: the first number, the second for order 39, none for order 1.
        if (row.order == 1 || numbers.empty())
            EXPECT_EQ(row.elem, "") << row.order;
        else
            EXPECT_EQ(row.elem, numbers[row.order == 39 ? 1 : 0]) << row.order;
    }
    EXPECT_EQ(count, 88);
}

TEST(NarcissisticTable, FindsTheOrderByItsFloatingPointValue)
{
    // Signs, outer blanks, leading zeros and a decimal comma do not hinder a match. The value is
    // compared as a double: 3.0000000000000000001 differs from 3 by less than a double can hold
    // there and finds row 3, while 39.000001 stays distinct and finds none.
    const struct {
        const char* text;
        int order; // 0: no row
    } cases[] = {
        {"3", 3}, {"03", 3}, {" 3 ", 3}, {"3.0", 3}, {"3,00", 3}, {"+39", 39}, {"1", 1},
        {"0", 0}, {"-0", 0}, {"40", 0}, {"-1", 0}, {"-3", 0}, {"2.5", 0}, {"3.0000000000000000001", 3}, {"39.000001", 0},
        {"100000000000000000000000000003", 0},
    };
    for (const auto& c : cases) {
        const auto number = NumberText::parse(c.text);
        ASSERT_TRUE(number) << c.text;
        const NarcissisticRow* row = findNarcissisticRow(*number);
        EXPECT_EQ(row ? row->order : 0, c.order) << c.text;
    }
}

// Records what the pane and the start point held when each box was shown.
class OrderedWindow : public FakeWindow {
public:
    Answer show(const Message& message) override
    {
        // Both values are copied before the base class handles the box, so they show what the
        // command had written by then.
        elemAtBox.push_back(fields[Field::Elem]);
        paneAtBox.push_back(pane);
        return FakeWindow::show(message);
    }
    std::vector<std::string> elemAtBox;
    std::vector<std::string> paneAtBox;
};

TEST(NarcissiquesDOrdreK, WritesTheStartPointBeforeTheBoxAndThePaneAfter)
{
    OrderedWindow window;
    window.pane = "ancien";
    window.fields[Field::Ordrek] = "03";
    narcissiquesDOrdreK(window);
    ASSERT_EQ(window.shown.size(), 1u);
    // The title repeats the field as typed, "03", although the row found is that of order 3.
    EXPECT_EQ(window.shown[0], (Message{"Nombre(s) narcissique(s) parfait(s) d'ordre 03", "153, 370, 371, 407;", Buttons::Ok}));
    EXPECT_EQ(window.elemAtBox[0], "153");
    EXPECT_EQ(window.paneAtBox[0], "ancien");
    EXPECT_EQ(window.paneHistory, std::vector<std::string>{"153, 370, 371, 407;"});

    window.fields[Field::Ordrek] = "39";
    narcissiquesDOrdreK(window);
    EXPECT_EQ(window.fields[Field::Elem], "115132219018763992565095597973971522401");
    // The pane receives the row exactly as the table holds it, with two blanks after the comma,
    // and the start point is the second number.
    EXPECT_EQ(window.pane, "115132219018763992565095597973971522400,  115132219018763992565095597973971522401;");
}

TEST(NarcissiquesDOrdreK, OrdersWithoutAStartPointKeepTheField)
{
    // Two reasons lead to the same result: 1, 2 and 36 have a row without a start point, the
    // others have no row at all. The field then keeps its default of 17, but the pane is still
    // written once.
    for (const char* order : {"1", "2", "36", "0", "40", "-1", "2.5"}) {
        FakeWindow window;
        window.fields[Field::Ordrek] = order;
        narcissiquesDOrdreK(window);
        ASSERT_EQ(window.shown.size(), 1u) << order;
        EXPECT_EQ(window.fields[Field::Elem], "17") << order;
        EXPECT_EQ(window.pane, window.shown[0].text) << order;
        EXPECT_EQ(window.paneHistory.size(), 1u) << order;
    }
    FakeWindow one;
    one.fields[Field::Ordrek] = "1";
    narcissiquesDOrdreK(one);
    EXPECT_EQ(one.pane, "0, 1, 2, 3, 4, 5, 6, 7, 8, 9;");
    FakeWindow outside;
    outside.fields[Field::Ordrek] = "40";
    outside.pane = "ancien";
    narcissiquesDOrdreK(outside);
    EXPECT_EQ(outside.shown[0].text, "");
    // With no row the text is empty, and writing it clears what the pane held before.
    EXPECT_EQ(outside.pane, "");
}

TEST(NarcissiquesDOrdreK, RefusesAPowerThatIsNoNumber)
{
    // Unlike 2.5 or 40, which are numbers without a row, these texts do not parse; an exponent
    // such as 1e1 is refused too. The box then carries an explanation, and neither the start point
    // nor the pane is touched.
    for (const std::string& order : std::vector<std::string>{"", "  ", "abc", "3a", "<b>3</b>", "3\x01", "é", "1e1"}) {
        FakeWindow window;
        window.fields[Field::Ordrek] = order;
        narcissiquesDOrdreK(window);
        ASSERT_EQ(window.shown.size(), 1u) << order;
        EXPECT_EQ(window.shown[0].title, "Nombre(s) narcissique(s) parfait(s) d'ordre " + order);
        EXPECT_NE(window.shown[0].text.find("n'est pas un nombre"), std::string::npos) << order;
        EXPECT_EQ(window.fields[Field::Elem], "17");
        EXPECT_TRUE(window.paneHistory.empty()) << order;
    }
}

} // namespace
