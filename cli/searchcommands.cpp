// The commands that search a whole family of numbers: the fixed points of T_K, the perfect
// narcissistic numbers of some orders, and the census of the cycles of T_K.

#include "commands.h"

#include <chrono>
#include <climits>
#include <cstdint>

#include "arith/digitpower.h"
#include "arith/numbertext.h"
#include "arith/refusal.h"
#include "common/taskpool.h"
#include "census/census.h"
#include "fixedpoints/fastsearch.h"
#include "fixedpoints/fixedpointcommand.h"
#include "fixedpoints/searchplan.h"
#include "output.h"
#include "progressbar.h"
#include "narcissistic/narcissisticsearch.h"

namespace velorin::cli {
namespace {

struct Orders {
    int first = 0;
    int last = 0;
};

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

// "K" or "A-B": the dash that separates A from B is the first one after A's first character, so
// that "-3" stays one (refused) order.
Orders ordersOf(const std::string& text)
{
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        const int order = orderOf(text, text);
        return {order, order};
    }
    const Orders orders{orderOf(std::string_view(text).substr(0, dash), text),
                        orderOf(std::string_view(text).substr(dash + 1), text)};
    if (orders.first > orders.last)
        throw UsageError("l'intervalle d'ordres " + quotedText(text) + " est vide : A doit être au plus B.");
    return orders;
}

unsigned threadsOf(const CommandLine& line)
{
    const auto option = line.options.find(std::string(kThreadsOption));
    if (option == line.options.end())
        return machineThreads();
    return static_cast<unsigned>(positiveInteger(option->second, UINT_MAX, kThreadsOption));
}

} // namespace

int runFixed(const CommandLine& line, Output& out)
{
    const FixedPointRequest request = fixedPointRequest(line.arguments[0]);
    switch (request.kind) {
    case FixedPointRequest::Kind::Refused:
        throw UsageError(request.refusal);
    case FixedPointRequest::Kind::Trivial: {
        // The window's list holds "1,2,3,4,5,6,7,8,9": one entry a line here too.
        std::string_view rest = kTrivialFixedPoints;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            out.line(rest.substr(0, comma));
        out.line(rest);
        break;
    }
    case FixedPointRequest::Kind::NoFixedPoint:
        out.line(kNoFixedPointText);
        break;
    case FixedPointRequest::Kind::Search:
        for (const std::string& a : fixedPointsOf(request.plan, machineThreads()))
            out.line(a);
        break;
    }
    return 0;
}

int runNarcissistic(const CommandLine& line, Output& out)
{
    const Orders orders = ordersOf(line.arguments[0]);
    // All the orders in one search, whose tasks keep every core busy to the end; each order is
    // written as soon as it is known, and the search ends for a reader who has gone.
    searchNarcissisticNumbers(orders.first, orders.last, threadsOf(line), [&](int, std::vector<std::string> numbers) {
        for (const std::string& number : numbers)
            out.line(number);
        return out.flush();
    });
    return 0;
}

int runCensus(const CommandLine& line, Output& out)
{
    const std::string& powerText = line.arguments[0];
    const PowerReading power = readPower(powerText);
    if (power.refusal)
        throw UsageError(refusalText(power.refusal, "La puissance k"));
    if (power.k < 1 || power.k > kMaxCensusPower)
        throw UsageError("La puissance k " + quotedText(powerText) + " est hors des limites du recensement : de 1 à "
                         + std::to_string(kMaxCensusPower) + " (à K = 70 déjà, chaque passe parcourt 1,8·10^11 multiensembles).");
    const unsigned threads = threadsOf(line);
    const auto memoryOption = line.options.find(std::string(kMemoryOption));
    const bool told = memoryOption != line.options.end();
    const std::uint64_t memory = told ? positiveInteger(memoryOption->second, UINT64_MAX, kMemoryOption) : defaultCensusMemory();
    const CensusPlan plan = censusPlan(power.k, threads, memory);
    if (plan.passes == 0)
        throw UsageError("La mémoire permise au recensement de T_" + std::to_string(power.k) + ", " + std::to_string(memory)
                         + " octets" + (told ? "" : " (la moitié de la mémoire disponible)")
                         + ", ne suffit pas : il lui faut au moins " + std::to_string(plan.leastBytes)
                         + " octets (sa table de marques en " + std::to_string(kMostCensusPasses)
                         + " tranches, la plus fine découpe).");

    std::vector<std::vector<std::string>> cycles;
    {
        ProgressBar bar("Recensement des cycles de T_" + std::to_string(power.k), std::chrono::seconds(1));
        cycles = censusOfCycles(power.k, threads, memory,
                                [&](CensusProgress progress) { bar.update(progress.done, progress.total); });
    }
    for (const auto& cycle : cycles) {
        std::string text;
        for (const std::string& member : cycle)
            text += (text.empty() ? "" : ", ") + member;
        out.line(text);
    }
    return 0;
}

} // namespace velorin::cli
