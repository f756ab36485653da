// "100  itérés  de:" and "50  itérés de:" on any field texts: one box under the power title,
// holding the itinerary of elem built here step by step from T_k and Maxi, or the refusal of the
// value that T_k could not take; nothing else changes.
// Input: the three fields (entier, ordrek, elem), one per line.
#include "arith/decimal.h"
#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/texts.h"
#include "fuzzinput.h"
#include "iteration/itinerary.h"

namespace {

using namespace velorin;

// Each iterate of a power above this has hundreds of digits and costs the ten powers of k first;
// a hundred of them say nothing more about the texts.
constexpr std::int32_t kPowerCap = 400;

const std::string kFixed = " est un point fixe (ce qui rend inutile la poursuite de l'itération)";

// The box the command must show, from the steps of the itinerary as the window describes them.
std::string expectedText(const std::string& x0, const std::string& power, std::int32_t count)
{
    const std::string heading = (count == 100 ? "ITINERAIRE (ordre 100) du point  " : "ITINERAIRE (ordre 50) du point  ")
                              + x0 + ": \r\n\r\n";
    Image c = sommepuis(x0, power);
    if (c.refusal)
        return refusalText(c.refusal, "Le point de départ");
    std::string maximum = Maxi(x0, c.text);
    if (c.text == x0)
        return heading + x0 + kFixed;
    std::string list = "(" + c.text;
    for (std::int32_t listed = 1;;) {
        if (c.text == x0) {
            list += ")";
            break;
        }
        const Image n = sommepuis(c.text, power);
        if (n.refusal)
            return refusalText(n.refusal, "Un itéré");
        maximum = Maxi(maximum, n.text);
        if (n.text == c.text) {
            list += ")\r\n" + c.text + kFixed;
            break;
        }
        list += ", " + n.text;
        c = n;
        if (++listed == count) {
            list += "...)";
            break;
        }
    }
    return "VALEUR MAXIMALE ATTEINTE = " + maximum + "\r\n\r\n" + heading + list;
}

void runOne(const std::uint8_t* data, std::size_t size, std::int32_t count)
{
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    const std::string power = before.field(Field::Ordrek);
    const std::string expected = expectedText(before.field(Field::Elem), power, count);
    fuzz::runCommand(
        data, size, [count](Window& window, const std::filesystem::path&) { itineraire(window, count); },
        [&](const fuzz::FuzzWindow& after) {
            fuzz::expectFieldsKept(before, after);
            fuzz::expectNoResultFile();
            if (after.paneWrites() != 0)
                fuzz::fail("an itinerary wrote the pane", after.pane());
            if (after.shown().size() != 1)
                fuzz::fail("an itinerary shows exactly one box", std::to_string(after.shown().size()));
            const Message& box = after.shown()[0];
            if (box.title != powerTitle(power) || box.buttons != Buttons::Ok)
                fuzz::fail("the itinerary's box has another title than the power's", box.title);
            if (box.text != expected)
                fuzz::fail("the itinerary differs from its steps", box.text + "\n    expected: " + expected);
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz::splitLines(fuzz::bytes(data, size), 3);
    if (fuzz::powerAbove(fuzz::asFieldText(parts[1]), kPowerCap))
        return 0;
    runOne(data, size, 100);
    runOne(data, size, 50);
    return 0;
}
