// "Date et Heure" on any field texts: one box, the stamp of the click under the fixed title, and
// nothing else touched.
// Input: the three fields (entier, ordrek, elem), one per line.
#include "commandfuzz.h"
#include "common/dateetheure.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velorin;
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    // The command reads the clock once: the first reading of a fresh window's clock.
    const std::string stamp = fuzz::FuzzWindow("", "", "", "").now().text;
    return fuzz::runCommand(
        data, size, [](Window& window, const std::filesystem::path&) { dateEtHeure(window); },
        [&](const fuzz::FuzzWindow& after) {
            for (const Field field : {Field::Entier, Field::Ordrek, Field::Elem})
                if (after.field(field) != before.field(field))
                    fuzz::fail("the command changed a field", after.field(field));
            if (after.paneWrites() != 0)
                fuzz::fail("the command wrote the pane", after.pane());
            const auto& shown = after.shown();
            if (shown.size() != 1 || shown[0] != Message{" Transformations selvanes sur les entiers", stamp, Buttons::Ok})
                fuzz::fail("the command must show one box with the stamp of the click", shown.empty() ? "" : shown[0].text);
        });
}
