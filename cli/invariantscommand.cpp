// The invariants command: every x with T_K(x) = x for one order or a range of orders, on every
// core or on one share of the search.

#include "invariantscommand.h"

#include <chrono>
#include <climits>
#include <memory>

#include "arith/numbertext.h"
#include "arith/refusal.h"
#include "common/taskpool.h"
#include "invariants/invariantsearch.h"
#include "commands.h"
#include "output.h"
#include "progressbar.h"

namespace velorin::cli {
namespace {

constexpr std::uint64_t kMostParts = 1'000'000;

struct Orders {
    int first = 0;
    int last = 0;
};

// One order, a whole number from 1 to kMaxInvariantPower read as a field is read ("03" is 3).
int orderOf(std::string_view text, std::string_view whole)
{
    const auto number = NumberText::parse(text);
    if (!number || !number->isWhole())
        throw UsageError("ORDRES " + quotedText(whole) + " : un ordre K ou un intervalle A-B est attendu, de 1 à "
                         + std::to_string(kMaxInvariantPower) + ".");
    const auto order = number->roundedHalfEven(1, kMaxInvariantPower);
    if (!order)
        throw UsageError("l'ordre " + quotedText(text) + " est hors des limites : de 1 à "
                         + std::to_string(kMaxInvariantPower) + ".");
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

// "I/M" with 1 <= I <= M.
InvariantShare shareOf(const CommandLine& line)
{
    const std::string* value = line.value(OptionId::Part);
    if (!value)
        return {};
    const std::string& text = *value;
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        throw UsageError("--part " + quotedText(text) + " : I/M est attendu, la part I de M (1/3, 2/3, 3/3).");
    const InvariantShare share{positiveInteger(std::string_view(text).substr(0, slash), kMostParts, "--part"),
                               positiveInteger(std::string_view(text).substr(slash + 1), kMostParts, "--part")};
    if (share.part > share.parts)
        throw UsageError("--part " + quotedText(text) + " : la part I doit être au plus M.");
    return share;
}

std::string barLabel(const Orders& orders)
{
    if (orders.first == orders.last)
        return "Invariants d'ordre " + std::to_string(orders.first);
    return "Invariants des ordres " + std::to_string(orders.first) + " à " + std::to_string(orders.last);
}

} // namespace

void writeInvariantRows(const std::vector<InvariantRow>& rows, Results& out)
{
    for (const InvariantRow& row : rows) {
        if (out.text()) {
            out.out().line(row.number);
            continue;
        }
        out.beginRow();
        out.count("k", row.k);
        out.number("number", row.number);
        out.count("digits", static_cast<std::int64_t>(row.digits));
        out.endRow();
    }
}

int runInvariants(const CommandLine& line, Results& out)
{
    const Orders orders = ordersOf(line.arguments[0]);
    const unsigned threads = threadsOf(line, out);
    const InvariantShare share = shareOf(line);

    // Each order is written as soon as it is complete, the bar erased first so that the numbers
    // start on a clean line; the search ends for a reader who has gone.
    const std::string label = barLabel(orders);
    const auto newBar = [&] { return std::make_unique<ProgressBar>(label, out.progress); };
    std::unique_ptr<ProgressBar> bar = newBar();
    InvariantProgress last;
    searchInvariants(
        orders.first, orders.last, threads, share,
        [&](int k, std::vector<std::string> numbers) {
            std::vector<InvariantRow> rows;
            rows.reserve(numbers.size());
            for (std::string& number : numbers) {
                const std::size_t digits = number.size();
                rows.push_back({k, std::move(number), digits});
            }
            if (!rows.empty()) {
                bar.reset();
                writeInvariantRows(rows, out);
                bar = newBar();
                bar->update(last.done, last.total);
            }
            return out.out().flush();
        },
        [&](InvariantProgress progress) {
            last = progress;
            bar->update(progress.done, progress.total);
        });
    return 0;
}

} // namespace velorin::cli
