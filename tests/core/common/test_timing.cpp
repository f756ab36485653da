/*
 * Checks the exact wording, blanks included, of durations and of the boxes that show times. The
 * stamps are made up, so no result depends on the real clock.
 */
#include <gtest/gtest.h>

#include "common/timing.h"
#include "common/dateetheure.h"
#include "fakewindow.h"

using namespace velorin;

namespace {

TEST(ConvertirSecondes, KeepsItsThreeBlanks)
{
    // Days, hours and minutes each give their count and a blank, or the blank alone when zero: 65
    // is two blanks, "1 Minute(s) ", then "5 Seconde(s)". Zero seconds are still written; -1
    // leaves only the blanks.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "   0 Seconde(s)"},
        {65, "  1 Minute(s) 5 Seconde(s)"},
        {3600, " 1 Heure(s)  0 Seconde(s)"},
        {86400, "1 Jour(s)   0 Seconde(s)"},
        {86400 + 3600 + 60 + 1, "1 Jour(s) 1 Heure(s) 1 Minute(s) 1 Seconde(s)"},
        {59, "   59 Seconde(s)"},
        {-1, "   "},
        {2147483647, "24855 Jour(s) 3 Heure(s) 14 Minute(s) 7 Seconde(s)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertirSecondes(c.seconds), c.text) << c.seconds;
}

TEST(Timing, CountsARunAcrossMidnightAndShowsTheBox)
{
    const Stamp start{"18/12/2026 23:59:50", 1'800'000'000};
    const Stamp end{"19/12/2026 00:00:10", 1'800'000'020};
    EXPECT_EQ(elapsedSeconds(start, end), 20);
    EXPECT_EQ(timingBox(start, end), (Message{"Début du calcul: 18/12/2026 23:59:50", "Temps de calcul:    20 Seconde(s)", Buttons::Ok}));
}

TEST(Timing, DateEtHeureShowsTheStamp)
{
    FakeWindow window;
    window.stamps = {{"18/12/2026 10:11:12", 5}};
    dateEtHeure(window);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0], (Message{" Transformations selvanes sur les entiers", "18/12/2026 10:11:12", Buttons::Ok}));
}

} // namespace
