// "Itération de p (1000)" on any field texts: "Je calcule ..." in the pane, then the 1000 iterates
// of p (of 789 when the field is empty, after a message), each after one blank, built here from
// T_k one step at a time; or, when T_k cannot take a value, one box with the refusal and the pane
// left at "Je calcule ...". No field changes, an empty p included.
// Input: the three fields (entier, ordrek, elem), one per line.
#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/texts.h"
#include "fuzzinput.h"
#include "iteration/listing.h"

namespace {

using namespace velorin;

// 1000 iterates of a few hundred digits each already make a listing of some hundred kilobytes;
// larger powers only make it longer.
constexpr std::int32_t kPowerCap = 300;

struct Expected {
    std::string listing;
    std::string refusal; // the box's text when T_k stops
};

Expected expected(const std::string& field, const std::string& power)
{
    Expected e;
    std::string value = field.empty() ? "789" : field;
    for (int step = 0; step < 1000; ++step) {
        const Image next = sommepuis(value, power);
        if (next.refusal) {
            e.refusal = refusalText(next.refusal, step == 0 ? "Le nombre p" : "Un itéré");
            return e;
        }
        value = next.text;
        e.listing += ' ';
        e.listing += value;
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    const std::string p = before.field(Field::Entier);
    const std::string power = before.field(Field::Ordrek);
    if (fuzz::powerAbove(power, kPowerCap))
        return 0;
    const Expected e = expected(p, power);
    return fuzz::runCommand(
        data, size, [](Window& window, const std::filesystem::path&) { iterationDeP(window); },
        [&](const fuzz::FuzzWindow& after) {
            fuzz::expectFieldsKept(before, after);
            fuzz::expectNoResultFile();
            std::vector<std::string> boxes;
            for (const Message& box : after.shown()) {
                if (box.title != powerTitle(power) || box.buttons != Buttons::Ok)
                    fuzz::fail("a listing box with another title than the power's", box.title);
                boxes.push_back(box.text);
            }
            std::vector<std::string> expectedBoxes;
            if (p.empty())
                expectedBoxes.push_back("Choisissez un nombre à étudier! Je choisis 789 par exemple!");
            if (!e.refusal.empty())
                expectedBoxes.push_back(e.refusal);
            if (boxes != expectedBoxes)
                fuzz::fail("the listing's boxes differ from its steps", boxes.empty() ? "(none)" : boxes.back());
            const int writes = e.refusal.empty() ? 2 : 1;
            const std::string& pane = e.refusal.empty() ? e.listing : std::string("Je calcule ...");
            if (after.paneWrites() != writes || after.pane() != pane)
                fuzz::fail("the pane does not hold the listing of the steps", after.pane());
        });
}
