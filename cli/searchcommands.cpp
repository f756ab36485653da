// The commands that search a whole family of numbers: the fixed points of T_K, the perfect
// narcissistic numbers of some orders, and the census of the cycles of T_K.

#include "commands.h"

#include <climits>
#include <cstdint>

#include "arith/decimal.h"
#include "arith/digitpower.h"
#include "arith/numbertext.h"
#include "arith/refusal.h"
#include "census/census.h"
#include "common/taskpool.h"
#include "fixedpoints/fastsearch.h"
#include "fixedpoints/fixedpointcommand.h"
#include "fixedpoints/searchplan.h"
#include "narcissistic/narcissisticsearch.h"
#include "progressbar.h"

namespace velorin::cli {
namespace {

struct Range {
    int first = 0;
    int last = 0;
};

// "K" or "A-B": the dash that separates A from B is the first one after A's first character, so
// that "-3" stays one (refused) value. read turns one side into its value.
template <typename Read>
Range rangeOf(const std::string& text, std::string_view what, const Read& read)
{
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        const int value = read(text);
        return {value, value};
    }
    const Range range{read(std::string_view(text).substr(0, dash)), read(std::string_view(text).substr(dash + 1))};
    if (range.first > range.last)
        throw UsageError("l'intervalle " + std::string(what) + quotedText(text) + " est vide : A doit être au plus B.");
    return range;
}

// One order, a whole number from 1 to 60 read as a field is read ("03" is 3).
int orderOf(std::string_view text, std::string_view whole)
{
    const auto number = NumberText::parse(text);
    if (!number || !number->isWhole())
        throw UsageError("ORDRES " + quotedText(whole) + " : un ordre K ou un intervalle A-B est attendu, de 1 à "
                         + std::to_string(kMaxNarcissisticOrder) + ".");
    const auto order = number->roundedHalfEven(1, kMaxNarcissisticOrder);
    if (!order)
        throw UsageError("l'ordre " + quotedText(text) + " est hors des limites : de 1 à " + std::to_string(kMaxNarcissisticOrder)
                         + " (un nombre de 61 chiffres ou plus est plus grand que la somme des puissances de ses "
                           "chiffres).");
    return static_cast<int>(*order);
}

// One power of the census, read as the power field is read; its bound is the census's own.
int censusPowerOf(std::string_view text)
{
    const PowerReading power = readPower(text);
    if (power.refusal)
        throw UsageError(refusalText(power.refusal, "La puissance k"));
    if (power.k < 1 || power.k > kMaxCensusPower)
        throw UsageError("La puissance k " + quotedText(text) + " est hors des limites du recensement : de 1 à "
                         + std::to_string(kMaxCensusPower) + " (à K = 70 déjà, chaque passe parcourt 1,8·10^11 multiensembles).");
    return power.k;
}

} // namespace

unsigned threadsOf(const CommandLine& line, Results& out)
{
    // More threads than the system gives the program would only wait for a CPU: a request above
    // the budget runs on the budget, as the help says, and --time tells so.
    const unsigned most = machineThreads();
    const std::string* value = line.value(OptionId::Threads);
    if (!value)
        return most;
    const auto asked = static_cast<unsigned>(positiveInteger(*value, UINT_MAX, "--threads"));
    out.threadsAsked = asked;
    out.threadsUsed = std::min(asked, most);
    return out.threadsUsed;
}

int runFixed(const CommandLine& line, Results& out)
{
    const FixedPointRequest request = fixedPointRequest(line.arguments[0]);
    if (request.kind == FixedPointRequest::Kind::Refused)
        throw UsageError(request.refusal);
    const unsigned threads = threadsOf(line, out);
    std::vector<std::string> found;
    switch (request.kind) {
    case FixedPointRequest::Kind::Refused:
    case FixedPointRequest::Kind::NoFixedPoint:
        break;
    case FixedPointRequest::Kind::Trivial: {
        // The window's list holds "1,2,3,4,5,6,7,8,9": one entry a line here too.
        std::string_view rest = kTrivialFixedPoints;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            found.emplace_back(rest.substr(0, comma));
        found.emplace_back(rest);
        break;
    }
    case FixedPointRequest::Kind::Search: {
        ProgressBar bar("Points fixes de T_" + std::to_string(request.plan.k), out.progress);
        found = fixedPointsOf(request.plan, threads, bar.sink());
        break;
    }
    }
    if (!out.text()) {
        out.beginRow();
        out.count("k", readPower(line.arguments[0]).k);
        out.list("fixed_points", found);
        out.endRow();
    } else if (request.kind == FixedPointRequest::Kind::NoFixedPoint) {
        out.out().line(kNoFixedPointText);
    } else {
        for (const std::string& a : found)
            out.out().line(a);
    }
    return 0;
}

int runNarcissistic(const CommandLine& line, Results& out)
{
    const std::string& text = line.arguments[0];
    const Range orders = rangeOf(text, "d'ordres ", [&](std::string_view side) { return orderOf(side, text); });
    const unsigned threads = threadsOf(line, out);
    ProgressBar bar("Nombres narcissiques", out.progress);
    // All the orders in one search, whose tasks keep every core busy to the end; each order is
    // written as soon as it is known, and the search ends for a reader who has gone.
    searchNarcissisticNumbers(
        orders.first, orders.last, threads,
        [&](int order, std::vector<std::string> numbers) {
            return bar.whileErased([&] {
                for (const std::string& number : numbers) {
                    if (out.text()) {
                        out.out().line(number);
                        continue;
                    }
                    out.beginRow();
                    out.count("order", order);
                    out.number("number", number);
                    out.endRow();
                }
                return out.out().flush();
            });
        },
        bar.sink());
    return 0;
}

int runCensus(const CommandLine& line, Results& out)
{
    const std::string& text = line.arguments[0];
    const Range powers = rangeOf(text, "de puissances ", censusPowerOf);
    const unsigned threads = threadsOf(line, out);
    const std::string* memoryText = line.value(OptionId::Memory);
    const std::uint64_t memory = memoryText ? positiveInteger(*memoryText, UINT64_MAX, "--memory") : defaultCensusMemory();
    // Every power of the range is planned before the first one runs: a budget too small for one
    // of them refuses the line before anything is written.
    for (int k = powers.first; k <= powers.last; ++k) {
        const CensusPlan plan = censusPlan(k, threads, memory);
        if (plan.passes == 0)
            throw UsageError("La mémoire permise au recensement de T_" + std::to_string(k) + ", " + std::to_string(memory)
                             + " octets" + (memoryText ? "" : " (la moitié de la mémoire disponible)")
                             + ", ne suffit pas : il lui faut au moins " + std::to_string(plan.leastBytes)
                             + " octets (sa table de marques en " + std::to_string(kMostCensusPasses)
                             + " tranches, la plus fine découpe).");
    }
    for (int k = powers.first; k <= powers.last; ++k) {
        std::vector<std::vector<std::string>> cycles;
        {
            ProgressBar bar("Recensement des cycles de T_" + std::to_string(k), out.progress);
            cycles = censusOfCycles(k, threads, memory,
                                    [&](CensusProgress progress) { bar.update(progress.done, progress.total); });
        }
        if (out.text() && powers.first != powers.last)
            out.out().line("T_" + std::to_string(k) + " :");
        for (const auto& cycle : cycles) {
            if (out.text()) {
                std::string members;
                for (const std::string& member : cycle)
                    members += (members.empty() ? "" : ", ") + member;
                out.out().line(members);
                continue;
            }
            // The members start from the smallest; the largest by value, as Maxi picks it.
            const std::string* largest = &cycle.front();
            for (const std::string& member : cycle) {
                if (maxiPick(*largest, member) == Pick::Second)
                    largest = &member;
            }
            out.beginRow();
            out.count("k", k);
            out.count("order", static_cast<std::int64_t>(cycle.size()));
            out.list("members", cycle);
            out.number("smallest", cycle.front());
            out.number("largest", *largest);
            out.count("largest_digits", static_cast<std::int64_t>(largest->size()));
            out.endRow();
        }
    }
    return 0;
}

} // namespace velorin::cli
