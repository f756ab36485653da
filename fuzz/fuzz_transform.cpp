// "Transformé de p" on any field texts: p becomes T_k(p), a fixed point is announced, and a p or
// a power that T_k cannot use is refused in one box with p left as it was.
// Input: the three fields (entier, ordrek, elem), one per line.
#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/transformcommand.h"
#include "commandfuzz.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velorin;
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    const std::string p = before.field(Field::Entier);
    const std::string power = before.field(Field::Ordrek);
    const Image expected = sommepuis(p, power);
    return fuzz::runCommand(
        data, size, [](Window& window, const std::filesystem::path&) { transformeDeP(window); },
        [&](const fuzz::FuzzWindow& after) {
            const auto& shown = after.shown();
            if (after.field(Field::Ordrek) != power || after.field(Field::Elem) != before.field(Field::Elem))
                fuzz::fail("the command changed a field it does not write", power);
            if (after.paneWrites() != 0)
                fuzz::fail("the command wrote the pane", after.pane());
            for (const Message& message : shown)
                if (message.title != transformTitle(power) || message.buttons != Buttons::Ok)
                    fuzz::fail("a box with another title than the power's", message.title);
            if (expected.refusal) {
                if (shown.size() != 1 || after.field(Field::Entier) != p)
                    fuzz::fail("a refusal must show one box and keep p", p);
                if (shown[0].text != refusalText(expected.refusal, "Le nombre p"))
                    fuzz::fail("a refusal shows another text than its reason", shown[0].text);
                return;
            }
            if (after.field(Field::Entier) != expected.text)
                fuzz::fail("p is not T_k(p) after the command", p);
            const bool fixed = p == expected.text;
            if (shown.size() != (fixed ? 1u : 0u) || (fixed && shown[0].text != "point fixe = " + p))
                fuzz::fail("the fixed-point message is missing or shown for a point that moves", p);
        });
}
