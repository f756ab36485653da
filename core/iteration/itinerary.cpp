/*
 * Follows a number through repeated application of a power map and reports the path in a window.
 * itineraryPath computes the iterates, their maximum and the reason for stopping; itineraryText
 * turns that into the French text; itineraire reads the fields and shows either the text or the
 * refusal. A refusal travels up through both results, and each caller tests it before using
 * anything else.
 */
#include "iteration/itinerary.h"

#include <utility>

#include "arith/decimal.h"
#include "common/texts.h"
#include "arith/powerfieldmap.h"

namespace velorin {
namespace {

constexpr std::string_view kFixedPoint = " est un point fixe (ce qui rend inutile la poursuite de l'itération)";

} // namespace

std::string itineraryHeading(std::int32_t count)
{
    return "ITINERAIRE (ordre " + std::to_string(count) + ") du point  ";
}

ItineraryPath itineraryPath(const std::string& x0, std::string_view powerText, std::int32_t count)
{
    ItineraryPath path;
    PowerFieldMap tk{std::string(powerText)};
    std::string c;
    // The assignment is intended: a refusal here concerns the start itself, whereas one inside the
    // loop leaves startRefused unset.
    if ((path.refusal = tk.apply(x0, c))) {
        path.startRefused = true;
        return path;
    }
    path.maximum = Maxi(x0, c);
    if (x0 == c) {
        path.end = ItineraryPath::End::FixedStart;
        path.iterates.push_back(std::move(c));
        return path;
    }
    path.iterates.push_back(c);
    std::int32_t listed = 1;
    std::string n;
    for (;;) {
        // Tested before the next apply, so on a return x0 is already the last iterate listed. A
        // cycle that misses x0 is not recognised here and runs on to the count.
        if (c == x0) {
            path.end = ItineraryPath::End::Return;
            break;
        }
        if ((path.refusal = tk.apply(c, n)))
            return path;
        path.maximum = Maxi(path.maximum, n);
        // The fixed point was listed when it was c, so it is not appended twice.
        if (n == c) {
            path.end = ItineraryPath::End::FixedPoint;
            break;
        }
        path.iterates.push_back(n);
        std::swap(c, n);
        // The count wins over a return: for x0 → a → x0, a count of 2 ends as Count, a count of 3
        // as Return.
        if (++listed == count) {
            path.end = ItineraryPath::End::Count;
            break;
        }
    }
    return path;
}

ItineraryResult itineraryText(const std::string& x0, std::string_view powerText, std::int32_t count)
{
    ItineraryResult result;
    const ItineraryPath path = itineraryPath(x0, powerText, count);
    if (path.refusal) {
        result.refusal = path.refusal;
        result.startRefused = path.startRefused;
        return result;
    }
    std::string text = itineraryHeading(count) + x0 + ": ";
    text += kCrLf;
    text += kCrLf;
    if (path.end == ItineraryPath::End::FixedStart) {
        result.text = text + x0 + std::string(kFixedPoint);
        return result;
    }
    text += "(";
    for (std::size_t i = 0; i < path.iterates.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += path.iterates[i];
    }
    switch (path.end) {
    case ItineraryPath::End::Return:
        text += ")";
        break;
    case ItineraryPath::End::FixedPoint:
        text += ")";
        text += kCrLf;
        // The last iterate listed is the fixed point itself.
        text += path.iterates.back();
        text += kFixedPoint;
        break;
    case ItineraryPath::End::Count:
    // FixedStart has already returned above; only Count arrives here.
    case ItineraryPath::End::FixedStart:
        text += "...)";
        break;
    }
    result.text = "VALEUR MAXIMALE ATTEINTE = " + path.maximum;
    result.text += kCrLf;
    result.text += kCrLf;
    result.text += text;
    return result;
}

void itineraire(Window& window, std::int32_t count)
{
    const std::string powerText = window.field(Field::Ordrek);
    const std::string title = powerTitle(powerText);
    const ItineraryResult result = itineraryText(window.field(Field::Elem), powerText, count);
    if (result.refusal) {
        // Only a refused start can be traced to an input field; a refused iterate passes none.
        window.show({title, refusalText(result.refusal, result.startRefused ? "Le point de départ" : "Un itéré"), Buttons::Ok,
                     result.startRefused ? std::optional(refusedFieldOf(result.refusal, Field::Elem)) : std::nullopt});
        return;
    }
    window.show({title, result.text});
}

} // namespace velorin
