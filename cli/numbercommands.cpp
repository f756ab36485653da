// The commands on one number P: its image, its itinerary, its listing, its cycle, its digits and
// its silhouette, each with the window's own texts.

#include "commands.h"

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/refusal.h"
#include "cycles/cyclecommand.h"
#include "cycles/cyclesearch.h"
#include "cycles/listecycle.h"
#include "digits/digitcommands.h"
#include "digits/digitcount.h"
#include "iteration/itinerary.h"
#include "iteration/listing.h"
#include "output.h"

namespace velorin::cli {
namespace {

// The largest --steps: ten times the window's longest search.
constexpr std::uint64_t kMostSteps = 10'000'000;

// The window puts a number of its own into an empty p field; a command line has no such reason.
const std::string& givenP(const CommandLine& line, std::size_t index)
{
    const std::string& p = line.arguments[index];
    if (p.empty())
        throw UsageError("l'argument P est vide : donnez un nombre.");
    return p;
}

// The digit counts take any text, as the p field holds it, up to the characters they can count.
const std::string& countedP(const CommandLine& line)
{
    const std::string& p = givenP(line, 0);
    if (const auto refusal = tooManyCharacters(p))
        throw UsageError(*refusal);
    return p;
}

// K and P go through the window's own checks, so a command line refuses what a field refuses.
[[noreturn]] void refuse(const Refusal& refusal, std::string_view subject)
{
    throw UsageError(refusalText(refusal, subject));
}

// A refusal at the start concerns an argument; later, an iterate has grown beyond what T_k takes,
// and the computation ends without a result.
int endOn(const Refusal& refusal, bool atStart, std::string_view startSubject)
{
    if (atStart)
        refuse(refusal, startSubject);
    tellUser(refusalText(refusal, "Un itéré"));
    return 1;
}

} // namespace

int runTk(const CommandLine& line, Output& out)
{
    const Image t = sommepuis(givenP(line, 1), line.arguments[0]);
    if (t.refusal)
        refuse(t.refusal, "Le nombre p");
    out.line(t.text);
    return 0;
}

int runItinerary(const CommandLine& line, Output& out)
{
    std::int32_t count = 100;
    if (line.arguments.size() > 2) {
        const std::uint64_t n = positiveInteger(line.arguments[2], 100, "N");
        if (n != 100 && n != 50)
            throw UsageError("N " + quotedText(line.arguments[2]) + " : un itinéraire compte 100 ou 50 itérés.");
        count = static_cast<std::int32_t>(n);
    }
    const ItineraryResult result = itineraryText(givenP(line, 1), line.arguments[0], count);
    if (result.refusal)
        return endOn(result.refusal, result.startRefused, "Le point de départ");
    out.line(result.text);
    return 0;
}

int runListing(const CommandLine& line, Output& out)
{
    const ListingResult listing = iterationListing(givenP(line, 1), line.arguments[0]);
    if (listing.refusal)
        return endOn(listing.refusal, listing.startRefused, "Le nombre p");
    // The listing puts one blank before each iterate, and an iterate holds no blank.
    std::string_view rest = listing.text;
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        out.line(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return 0;
}

int runCycle(const CommandLine& line, Output& out)
{
    std::int32_t steps = kMillionLimits.steps;
    if (const auto option = line.options.find(std::string(kStepsOption)); option != line.options.end())
        steps = static_cast<std::int32_t>(positiveInteger(option->second, kMostSteps, kStepsOption));
    const std::string& powerText = line.arguments[0];
    const PowerReading power = readPower(powerText);
    if (power.refusal)
        refuse(power.refusal, "La puissance k");
    const std::string& p = givenP(line, 1);
    if (const Refusal refusal = checkArgument(p))
        refuse(refusal, "Le nombre p");

    const DigitPowerMap map(power.k);
    // No continuation questions: a command line is stopped by its limit or by the user's signal.
    const SearchResult search = searchCycle(p, map, {steps, 0}, {});
    switch (search.end) {
    case SearchEnd::CycleFound:
        out.line(cycleRecord(powerText, p, search.entry, search.order, map));
        return 0;
    case SearchEnd::LimitReached:
        tellUser(insufficientStepsText(steps));
        return 1;
    case SearchEnd::Refused:
        return endOn(search.refusal, search.step == 1, "Le nombre p");
    case SearchEnd::StoppedByUser:
        break;
    }
    return 1;
}

int runDigits(const CommandLine& line, Output& out)
{
    const std::string& p = countedP(line);
    out.line(digitCountText(p));
    if (Test40et7x9(p))
        out.line(kFortyDigitsText);
    return 0;
}

int runSilhouette(const CommandLine& line, Output& out)
{
    out.line(silhouetteText(countedP(line)));
    return 0;
}

} // namespace velorin::cli
