/*
 * Drives transformeDeP against a fake window, whose fields hold the input and whose list of shown
 * messages records the output. Each call replaces the number by the sum of its digits' k-th
 * powers, or shows one message and leaves the number alone, when it is a fixed point or a field is
 * refused. Messages accumulate, so the counts cover all calls on a window.
 */
#include <gtest/gtest.h>

#include "arith/transformcommand.h"
#include "fakewindow.h"

using namespace velorin;

namespace {

TEST(TransformeDeP, WalksTheItineraryUpToTheFixedPointMessage)
{
    FakeWindow window;
    // With k = 3, 1584 gives 1 + 125 + 512 + 64 = 702, and so on down to 153, its own image.
    for (const char* next : {"1584", "702", "351", "153"}) {
        transformeDeP(window);
        EXPECT_EQ(window.fields[Field::Entier], next);
        EXPECT_TRUE(window.shown.empty());
    }
    transformeDeP(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0], (Message{"Transformations selvanes, k = 3", "point fixe = 153", Buttons::Ok}));
    EXPECT_EQ(window.fields[Field::Entier], "153");
    EXPECT_TRUE(window.paneHistory.empty());
}

TEST(TransformeDeP, ComparesTextsNotNumbers)
{
    FakeWindow window;
    // The image of "0153" is "153", a different text, so the first call writes it and only the
    // second reports.
    window.fields[Field::Entier] = "0153";
    transformeDeP(window);
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(window.fields[Field::Entier], "153");
    transformeDeP(window);
    EXPECT_EQ(window.shown.size(), 1u);
}

TEST(TransformeDeP, EmptyAndNonPositivePowers)
{
    FakeWindow window;
    window.fields[Field::Entier] = "";
    transformeDeP(window);
    EXPECT_EQ(window.fields[Field::Entier], "0");
    transformeDeP(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].text, "point fixe = 0");

    FakeWindow zero;
    // At k = 0 a non-empty number first becomes the empty text, then "0", and only then repeats.
    zero.fields[Field::Ordrek] = "0";
    transformeDeP(zero);
    EXPECT_EQ(zero.fields[Field::Entier], "");
    transformeDeP(zero);
    EXPECT_EQ(zero.fields[Field::Entier], "0");
    EXPECT_TRUE(zero.shown.empty());
    transformeDeP(zero);
    ASSERT_EQ(zero.shown.size(), 1u);
    EXPECT_EQ(zero.shown[0], (Message{"Transformations selvanes, k = 0", "point fixe = 0", Buttons::Ok}));
}

TEST(TransformeDeP, RefusesBadFieldsAndKeepsP)
{
    const struct {
        const char* p;
        const char* power;
    } cases[] = {{"12a", "3"}, {"-12", "3"}, {" 12", "3"}, {"789", ""}, {"789", "trois"},
                 {"789", "34339"}, {"789", "2147483648"}, {"<b>1</b>", "3"}};
    for (const auto& c : cases) {
        FakeWindow window;
        window.fields[Field::Entier] = c.p;
        window.fields[Field::Ordrek] = c.power;
        transformeDeP(window);
        EXPECT_EQ(window.fields[Field::Entier], c.p);
        ASSERT_EQ(window.shown.size(), 1u) << c.p << " / " << c.power;
        // The title carries the power as typed, even when it is empty or not a number.
        EXPECT_EQ(window.shown[0].title, std::string("Transformations selvanes, k = ") + c.power);
        EXPECT_FALSE(window.shown[0].text.empty());
    }
    FakeWindow tooLong;
    // One digit more than the 32767 that the message must name.
    tooLong.fields[Field::Entier] = std::string(32768, '7');
    transformeDeP(tooLong);
    EXPECT_EQ(tooLong.fields[Field::Entier].size(), 32768u);
    ASSERT_EQ(tooLong.shown.size(), 1u);
    EXPECT_NE(tooLong.shown[0].text.find("32767"), std::string::npos);
}

} // namespace
