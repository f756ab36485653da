/*
 * Applies T_k repeatedly from p and joins the images into one text, which the command then puts in
 * the pane; a refusal goes to a box instead.
 */
#include "iteration/listing.h"

#include <utility>

#include "common/texts.h"
#include "arith/powerfieldmap.h"

namespace velorin {

ListingResult iterationListing(const std::string& p, std::string_view powerText, std::int32_t steps)
{
    ListingResult result;
    PowerFieldMap tk{std::string(powerText)};
    std::string current = p;
    std::string next;
    for (std::int32_t i = 0; i < steps; ++i) {
        // The assignment is also the test. At i == 0 the refused number is p itself, later it is
        // an image, and the partial text is dropped either way.
        if ((result.refusal = tk.apply(current, next))) {
            result.startRefused = i == 0;
            result.text.clear();
            return result;
        }
        // After the swap, current is the new image, both listed here and fed to the next apply, so
        // p itself is not listed.
        std::swap(current, next);
        result.text += ' ';
        result.text += current;
    }
    return result;
}

void iterationDeP(Window& window)
{
    window.setPane("Je calcule ...");
    const std::string powerText = window.field(Field::Ordrek);
    const std::string title = powerTitle(powerText);
    std::string p = window.field(Field::Entier);
    if (p.empty()) {
        window.show({title, "Choisissez un nombre à étudier! Je choisis 789 par exemple!"});
        p = "789";
    }
    const ListingResult listing = iterationListing(p, powerText);
    if (listing.refusal) {
        // Only a refused p passes a field to the box; a refused iterate was never typed, so it
        // passes none.
        window.show({title, refusalText(listing.refusal, listing.startRefused ? "Le nombre p" : "Un itéré"), Buttons::Ok,
                     listing.startRefused ? std::optional(refusedFieldOf(listing.refusal, Field::Entier)) : std::nullopt});
        return;
    }
    window.setPane(listing.text);
}

} // namespace velorin
