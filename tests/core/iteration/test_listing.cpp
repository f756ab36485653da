/*
 * Checks the listing of a thousand iterates, first as the text from iterationListing(), then as
 * the pane writes of iterationDeP(). The command paints a waiting text before it computes, so
 * paneHistory, which keeps the writes in order, is what the tests compare. An empty p brings a box
 * and a default start, while a refusal brings a box and no listing.
 */
#include <gtest/gtest.h>

#include "common/texts.h"
#include "fakewindow.h"
#include "iteration/listing.h"

using namespace velorin;

namespace {

// The index wraps round the cycle, so steps counts items and not rounds: the eight members at 1000
// steps make 125 rounds.
std::string repeated(const std::vector<std::string>& cycle, int steps)
{
    std::string text;
    for (int i = 0; i < steps; ++i)
        text += " " + cycle[static_cast<std::size_t>(i) % cycle.size()];
    return text;
}

TEST(IterationListing, ListsAThousandIteratesAfterOneBlankEach)
{
    // The start itself is not listed. At power zero the first iterate is an empty text, which
    // leaves its blank alone in front of the 999 zeros.
    const struct {
        const char* name;
        std::string p;
        std::string power;
        std::string expected;
    } cases[] = {
        {"789 reaches 153", "789", "3", " 1584 702 351" + repeated({"153"}, 997)},
        {"2 cycles through eight", "2", "2", repeated({"4", "16", "37", "58", "89", "145", "42", "20"}, 1000)},
        {"zero", "0", "3", repeated({"0"}, 1000)},
        {"zero with any power text", "0", "abc", repeated({"0"}, 1000)},
        {"power zero", "17", "0", " " + repeated({"0"}, 999)},
    };
    for (const auto& c : cases) {
        const ListingResult listing = iterationListing(c.p, c.power);
        EXPECT_FALSE(listing.refusal) << c.name;
        EXPECT_EQ(listing.text, c.expected) << c.name;
    }
    // Four digits and a blank for 1584, then 999 items of three digits and a blank: 5 + 999 * 4 =
    // 4001.
    EXPECT_EQ(iterationListing("789", "3").text.size(), 4001u);
}

TEST(IterationDeP, PaintsJeCalculeFirstThenTheListing)
{
    FakeWindow window;
    iterationDeP(window);
    // The second run must list the same iterates, which shows that p is not replaced by the last
    // one, 153.
    iterationDeP(window);
    const std::string listing = iterationListing("789", "3").text;
    EXPECT_EQ(window.paneHistory, (std::vector<std::string>{"Je calcule ...", listing, "Je calcule ...", listing}));
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(window.fields[Field::Entier], "789");
}

TEST(IterationDeP, EmptyPStartsFrom789AndStaysEmpty)
{
    FakeWindow window;
    window.fields[Field::Entier] = "";
    iterationDeP(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0], (Message{powerTitle("3"), "Choisissez un nombre à étudier! Je choisis 789 par exemple!"}));
    EXPECT_EQ(window.paneHistory, (std::vector<std::string>{"Je calcule ...", iterationListing("789", "3").text}));
    // The default of 789 serves this run alone and is not written back to the field.
    EXPECT_EQ(window.fields[Field::Entier], "");
}

TEST(IterationDeP, RefusalLeavesJeCalculeAndTheFields)
{
    const struct {
        std::string p;
        std::string power;
        std::string start; // the first words of the box
    } cases[] = {
        {"78 9", "3", "Le nombre p ne doit"},
        {"789", "trois", "La puissance k"},
        {std::string(32767, '9'), "34338", "Un itéré a 3277"},
    };
    // The waiting text is painted before the input is judged, so it remains as the one pane write
    // after a refusal. In the last case the sum is 32767 * 9^34338, a number of 32772 digits,
    // hence the prefix 3277.
    for (const auto& c : cases) {
        FakeWindow window;
        window.fields[Field::Entier] = c.p;
        window.fields[Field::Ordrek] = c.power;
        iterationDeP(window);
        ASSERT_EQ(window.shown.size(), 1u);
        EXPECT_EQ(window.shown[0].title, powerTitle(c.power));
        // rfind() from position 0 can match at the very beginning only, which makes this a prefix
        // test.
        EXPECT_EQ(window.shown[0].text.rfind(c.start, 0), 0u) << window.shown[0].text;
        EXPECT_EQ(window.paneHistory, std::vector<std::string>{"Je calcule ..."});
        EXPECT_EQ(window.fields[Field::Entier], c.p);
    }
}

} // namespace
