// The commands on one number P: its image, its itinerary, its listing, its cycle, its digits and
// its silhouette, each with the window's own texts or as data rows.

#include "commands.h"

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "arith/refusal.h"
#include "common/utf8.h"
#include "cycles/cyclecommand.h"
#include "cycles/cyclesearch.h"
#include "cycles/listecycle.h"
#include "digits/digitcommands.h"
#include "digits/digitcount.h"
#include "iteration/itinerary.h"
#include "iteration/listing.h"
#include "progressbar.h"

namespace velorin::cli {
namespace {

// The largest --steps: ten times the window's longest search.
constexpr std::uint64_t kMostSteps = 10'000'000;
// How often a long cycle search reports its step to the progress bar: rarely enough that the
// search does not notice (it prints the current iterate for each report).
constexpr std::int32_t kStepsPerReport = 1 << 14;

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
int endOn(const Results& out, const Refusal& refusal, bool atStart, std::string_view startSubject)
{
    if (atStart)
        refuse(refusal, startSubject);
    out.tell(refusalText(refusal, "Un itéré"));
    return 1;
}

// The power as the data formats give it: the whole number that T_k uses.
std::int64_t powerOf(std::string_view powerText)
{
    const PowerReading power = readPower(powerText);
    if (power.refusal)
        refuse(power.refusal, "La puissance k");
    return power.k;
}

// p without its leading zeros, as a cycle's members are written.
std::string_view canonical(std::string_view p)
{
    const std::size_t first = p.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : p.substr(first);
}

// The least i >= 0 with T_k^i(p) on the cycle. The search compares the iterates from T_k(p) on:
// the first that comes back (its step firstStep) is the first on the cycle, unless p itself is
// on it, which happens only when T_k(p) is, as the member after p; p is then the last member
// listed from T_k(p).
std::int64_t stepsToCycle(std::string_view p, const SearchResult& search, const std::string& lastMember)
{
    if (search.firstStep == 1 && canonical(p) == lastMember)
        return 0;
    return search.firstStep;
}

void digitRow(Results& out, const std::string& p)
{
    out.beginRow();
    out.textValue("p", p);
    out.count("digits", characterCount(p));
    constexpr std::string_view kDigits = "9876543210";
    for (std::size_t i = 0; i < kDigits.size(); ++i)
        out.count(std::string("count_") + kDigits[i], NbchifK(p, kDigits.substr(i, 1)));
    out.endRow();
}

} // namespace

int runTk(const CommandLine& line, Results& out)
{
    const std::string& p = givenP(line, 1);
    const Image t = sommepuis(p, line.arguments[0]);
    if (t.refusal)
        refuse(t.refusal, "Le nombre p");
    if (out.text()) {
        out.out().line(t.text);
        return 0;
    }
    out.beginRow();
    out.count("k", powerOf(line.arguments[0]));
    out.number("p", p);
    out.number("image", t.text);
    out.endRow();
    return 0;
}

int runItinerary(const CommandLine& line, Results& out)
{
    std::int32_t count = 100;
    if (line.arguments.size() > 2) {
        const std::uint64_t n = positiveInteger(line.arguments[2], 100, "N");
        if (n != 100 && n != 50)
            throw UsageError("N " + quotedText(line.arguments[2]) + " : un itinéraire compte 100 ou 50 itérés.");
        count = static_cast<std::int32_t>(n);
    }
    const std::string& p = givenP(line, 1);
    if (out.text()) {
        const ItineraryResult result = itineraryText(p, line.arguments[0], count);
        if (result.refusal)
            return endOn(out, result.refusal, result.startRefused, "Le point de départ");
        out.out().line(result.text);
        return 0;
    }
    const ItineraryPath path = itineraryPath(p, line.arguments[0], count);
    if (path.refusal)
        return endOn(out, path.refusal, path.startRefused, "Le point de départ");
    out.beginRow();
    out.count("k", powerOf(line.arguments[0]));
    out.number("p", p);
    out.list("iterates", path.iterates);
    out.number("largest", path.maximum);
    out.endRow();
    return 0;
}

int runListing(const CommandLine& line, Results& out)
{
    const std::string& p = givenP(line, 1);
    const ListingResult listing = iterationListing(p, line.arguments[0]);
    if (listing.refusal)
        return endOn(out, listing.refusal, listing.startRefused, "Le nombre p");
    const std::int64_t k = out.text() ? 0 : powerOf(line.arguments[0]);
    // The listing puts one blank before each iterate, and an iterate holds no blank.
    std::string_view rest = listing.text;
    for (std::int64_t step = 1; !rest.empty(); ++step) {
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view iterate = rest.substr(0, end);
        rest.remove_prefix(end);
        if (out.text()) {
            out.out().line(iterate);
            continue;
        }
        out.beginRow();
        out.count("k", k);
        out.number("p", p);
        out.count("step", step);
        out.number("iterate", iterate);
        out.count("digits", static_cast<std::int64_t>(iterate.size()));
        out.endRow();
    }
    return 0;
}

int runCycle(const CommandLine& line, Results& out)
{
    std::int32_t steps = kMillionLimits.steps;
    if (const std::string* value = line.value(OptionId::Steps))
        steps = static_cast<std::int32_t>(positiveInteger(*value, kMostSteps, "--steps"));
    if (const std::string* members = line.value(OptionId::Members); members && *members != "all") {
        if (*members != "none")
            throw UsageError("--members " + quotedText(*members) + " : all ou none est attendu.");
        if (out.text())
            throw UsageError("--members none ne vaut que pour les formats json et tsv.");
    }
    const std::string& powerText = line.arguments[0];
    const PowerReading power = readPower(powerText);
    if (power.refusal)
        refuse(power.refusal, "La puissance k");
    const std::string& p = givenP(line, 1);
    if (const Refusal refusal = checkArgument(p))
        refuse(refusal, "Le nombre p");

    const DigitPowerMap map(power.k);
    SearchResult search;
    {
        // No continuation questions: a command line is stopped by its limit or by the user's
        // signal. A bar that may be drawn hears the step now and then through the same hook.
        ProgressBar bar("Recherche du cycle", out.progress);
        const CycleLimits limits{steps, bar.mayDraw() ? kStepsPerReport : 0};
        search = searchCycle(p, map, limits, [&](std::int32_t step, const std::string&) {
            bar.update(static_cast<std::uint64_t>(step), static_cast<std::uint64_t>(steps));
            return true;
        });
    }
    switch (search.end) {
    case SearchEnd::CycleFound:
        break;
    case SearchEnd::LimitReached:
        out.tell(insufficientStepsText(steps));
        return 1;
    case SearchEnd::Refused:
        return endOn(out, search.refusal, search.step == 1, "Le nombre p");
    case SearchEnd::StoppedByUser:
        return 1;
    }
    if (out.text()) {
        // The record goes out as it is made: it is megabytes for a long cycle.
        writeCycleRecord(powerText, p, search, map, [&](std::string_view piece) { out.out().text(piece); });
        out.out().line("");
        return 0;
    }
    // The steps to the cycle need the member before the entry when the entry is T_k(p): the
    // last one listed, computed on its own then (the members go out as they come).
    std::string lastMember = search.entry;
    if (search.firstStep == 1 && search.order > 1)
        forEachCycleMember(search.entry, search.order, map, [&](const std::string& member) { lastMember = member; });
    out.beginRow();
    out.count("k", power.k);
    out.number("p", p);
    out.count("steps_to_cycle", stepsToCycle(p, search, lastMember));
    out.count("order", search.order);
    out.beginList("members");
    const CycleExtremes extremes =
        forEachCycleMember(search.entry, search.order, map, [&](const std::string& member) { out.item(member); });
    out.endList();
    out.number("smallest", extremes.smallest);
    out.number("largest", extremes.largest);
    out.count("largest_digits", static_cast<std::int64_t>(extremes.largest.size()));
    out.endRow();
    return 0;
}

int runDigits(const CommandLine& line, Results& out)
{
    const std::string& p = countedP(line);
    if (!out.text()) {
        digitRow(out, p);
        return 0;
    }
    out.out().line(digitCountText(p));
    if (Test40et7x9(p))
        out.out().line(kFortyDigitsText);
    return 0;
}

int runSilhouette(const CommandLine& line, Results& out)
{
    const std::string& p = countedP(line);
    if (!out.text()) {
        digitRow(out, p);
        return 0;
    }
    out.out().line(silhouetteText(p));
    return 0;
}

} // namespace velorin::cli
