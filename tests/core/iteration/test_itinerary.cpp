/*
 * Checks the text that itineraryText() builds from a start, a power and a count, then the commands
 * that show it in a box. The helpers rebuild the fixed parts of that text, so a table row spells
 * out just the iterates and how the list ends. Refused input is checked at both levels: as a kind
 * of refusal from the function, and as a single box that leaves the fields and the pane as they
 * were. FakeWindow takes the place of the window and records boxes and pane writes.
 */
#include <gtest/gtest.h>

#include "common/texts.h"
#include "fakewindow.h"
#include "iteration/itinerary.h"

using namespace velorin;

namespace {

const std::string kFixed = " est un point fixe (ce qui rend inutile la poursuite de l'itération)";

std::string heading(int count, const std::string& x0)
{
    return "ITINERAIRE (ordre " + std::to_string(count) + ") du point  " + x0 + ": \r\n\r\n";
}

std::string withMaximum(const std::string& maximum, const std::string& body)
{
    // The start counts towards the maximum: 17 with power 0 gives an empty item and then 0, yet 17
    // is announced. A start that is itself a fixed point gets no such line, so the 153 and 0 cases
    // use heading() alone.
    return "VALEUR MAXIMALE ATTEINTE = " + maximum + "\r\n\r\n" + body;
}

// The 8-cycle of T_2 that 2 falls into, repeated to n items.
std::string cycleOfTwo(int n)
{
    // The list begins at 4 because the start is not an item unless the iteration comes back to it.
    // With n = 50 it holds six full rounds and ends on 4, 16.
    const char* members[] = {"4", "16", "37", "58", "89", "145", "42", "20"};
    std::string list;
    for (int i = 0; i < n; ++i)
        list += (i ? ", " : "") + std::string(members[i % 8]);
    return list;
}

struct ItineraryCase {
    const char* name;
    std::string x0;
    std::string power;
    int count;
    std::string expected;
};
// googletest finds this overload by argument-dependent lookup and prints the name in place of the
// bytes of the struct.
void PrintTo(const ItineraryCase& c, std::ostream* os) { *os << c.name; }

class ItineraryTest : public testing::TestWithParam<ItineraryCase> {};
TEST_P(ItineraryTest, ListsTheIteratesWithTheirEnding)
{
    const auto& c = GetParam();
    const ItineraryResult result = itineraryText(c.x0, c.power, c.count);
    EXPECT_FALSE(result.refusal) << refusalText(result.refusal, "x0");
    EXPECT_EQ(result.text, c.expected);
}
// The ending tells why the list stopped: a bare parenthesis for a return to the start (136, 244,
// 136), an ellipsis when the count ran out, the last value repeated with kFixed for a fixed point.
// An empty or zero start is accepted even when the power is no number.
INSTANTIATE_TEST_SUITE_P(Cases, ItineraryTest, testing::Values(
    ItineraryCase{"DefaultSeventeenEndsOnFixedPoint", "17", "3", 100,
                  withMaximum("737", heading(100, "17") + "(344, 155, 251, 134, 92, 737, 713, 371)\r\n371" + kFixed)},
    ItineraryCase{"ReturnToTheStart", "136", "3", 100, withMaximum("244", heading(100, "136") + "(244, 136)")},
    ItineraryCase{"FixedFromTheStartHasNoMaximum", "153", "3", 100, heading(100, "153") + "153" + kFixed},
    ItineraryCase{"SquaresOfFourReturn", "4", "2", 100,
                  withMaximum("145", heading(100, "4") + "(16, 37, 58, 89, 145, 42, 20, 4)")},
    ItineraryCase{"CycleAvoidingTheStartRunsToTheCount", "2", "2", 50,
                  withMaximum("145", heading(50, "2") + "(" + cycleOfTwo(50) + "...)")},
    ItineraryCase{"CountTestBeforeReturnTest", "136", "3", 2, withMaximum("244", heading(2, "136") + "(244, 136...)")},
    ItineraryCase{"FiftyFrom789", "789", "3", 50,
                  withMaximum("1584", heading(50, "789") + "(1584, 702, 351, 153)\r\n153" + kFixed)},
    ItineraryCase{"EmptyStartIsZeroAfterOneStep", "", "3", 100, withMaximum("0", heading(100, "") + "(0)\r\n0" + kFixed)},
    ItineraryCase{"EmptyStartWithAnyPowerText", "", "abc", 100, withMaximum("0", heading(100, "") + "(0)\r\n0" + kFixed)},
    ItineraryCase{"ZeroWithEmptyPower", "0", "", 50, heading(50, "0") + "0" + kFixed},
    ItineraryCase{"PowerZeroGivesAnEmptyItem", "17", "0", 100, withMaximum("17", heading(100, "17") + "(, 0)\r\n0" + kFixed)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Itinerary, RefusesWhatTkCannotTake)
{
    const struct {
        std::string x0;
        std::string power;
        Refusal::Kind kind;
        // True when the refusal comes before any iterate, whether x0 or the power is at fault;
        // false when an iterate outgrows the limit.
        bool start;
    } cases[] = {
        {"12a", "3", Refusal::Kind::NotADigit, true},
        {"-17", "3", Refusal::Kind::NotADigit, true},
        {std::string(32768, '1'), "3", Refusal::Kind::TooManyDigits, true},
        {"17", "", Refusal::Kind::PowerNotANumber, true},
        {"17", "34339", Refusal::Kind::PowerTooLarge, true},
        // 32767 nines at the largest power: the first iterate has more than 32767 digits.
        {std::string(32767, '9'), "34338", Refusal::Kind::TooManyDigits, false},
    };
    // The two limits belong together: 9^34338 has 32767 digits and 9^34339 has 32768, so 34338 is
    // the last power that keeps a single nine within the digit limit.
    for (const auto& c : cases) {
        const ItineraryResult result = itineraryText(c.x0, c.power, 100);
        EXPECT_EQ(result.refusal.kind, c.kind) << c.x0.substr(0, 10) << " k=" << c.power;
        EXPECT_EQ(result.startRefused, c.start) << c.x0.substr(0, 10);
    }
}

TEST(Itineraire, ShowsOneBoxUnderThePowerTitle)
{
    FakeWindow window;
    itineraire100(window);
    itineraire50(window);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[0].title, powerTitle("3"));
    EXPECT_EQ(window.shown[0].text, itineraryText("17", "3", 100).text);
    // From 17 the iteration stops at 371 after eight items, so the two boxes differ in the order
    // named by the heading and in nothing else.
    EXPECT_EQ(window.shown[1].text, itineraryText("17", "3", 50).text);
    EXPECT_EQ(window.shown[0].buttons, Buttons::Ok);
    EXPECT_TRUE(window.paneHistory.empty());
}

TEST(Itineraire, RefusalChangesNothing)
{
    FakeWindow window;
    window.fields[Field::Elem] = "1<b>7";
    itineraire100(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, powerTitle("3"));
    EXPECT_EQ(window.shown[0].text,
              "Le point de départ ne doit contenir que des chiffres de 0 à 9 : le caractère « < » (position 2) n'en est pas un.");
    // The refused text stays in the field as typed, so the user can correct it.
    EXPECT_EQ(window.fields[Field::Elem], "1<b>7");
    EXPECT_EQ(window.fields[Field::Entier], "789");
    EXPECT_TRUE(window.paneHistory.empty());
}

} // namespace
