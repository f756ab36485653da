// The reference commands on any field texts and any answers, one after the other on fresh
// windows: "Liste des nombres narcissiques parfaits d'ordre k  ", "Tous les nombres narcissiques
// parfaits (k=1 à k=39)" with its two questions, "&Information" and "&PRINCIPE". Only the first
// of them reads a field; none writes a file.
// Input: the three fields (entier, ordrek, elem), one per line, then the answers.
#include "arith/numbertext.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/texts.h"
#include "fuzzinput.h"
#include "reference/fulltable.h"
#include "reference/helptexts.h"
#include "narcissistic/narcissisticcommand.h"
#include "narcissistic/narcissistictable.h"

namespace {

using namespace velorin;
using fuzz::fail;

// Each call builds its own window from the same bytes, so every command starts with the same
// fields and the same answers, the first question again taking answer 0, and nothing one command
// writes reaches the next. The window is returned after the run so that the caller can compare its
// fields, pane and boxes.
template <typename Command>
fuzz::FuzzWindow run(const std::uint8_t* data, std::size_t size, Command command)
{
    fuzz::FuzzWindow window = fuzz::windowFromInput(data, size);
    // A table row outside the orders, or an empty data file, is shown as it is: empty.
    window.allowEmptyBoxes();
    command(window);
    fuzz::checkAndClearResultFiles();
    fuzz::expectNoResultFile();
    return window;
}

void checkNarcissistic(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after)
{
    const std::string power = before.field(Field::Ordrek);
    const auto& shown = after.shown();
    // The count is tested first and fail does not return, so shown[0] exists here and in
    // everything below.
    if (shown.size() != 1 || shown[0].title != narcissisticTitle(power) || shown[0].buttons != Buttons::Ok)
        fail("the row of an order is shown in one box titled with the order as typed", power);
    const auto order = NumberText::parse(power);
    if (!order) {
        fuzz::expectFieldsKept(before, after);
        // A refusal still needs a reason: the window lets empty boxes through in this target, so
        // the empty text has to be caught here.
        if (after.paneWrites() != 0 || shown[0].text.empty())
            fail("a power that is no number must be refused and change nothing", power);
        return;
    }
    const double k = order->toDouble();
    // The range is tested before the cast because converting a double that an int cannot hold is
    // undefined. The last test drops fractions: 3.5 casts to 3 and differs, so it has no row,
    // while "3,0" reads as 3 and takes the row at index 2.
    const bool inTable = k >= 1 && k <= 39 && k == static_cast<double>(static_cast<int>(k));
    const NarcissisticRow* row = inTable ? &narcissisticTable()[static_cast<std::size_t>(k) - 1] : nullptr;
    if (row && row->order != static_cast<int>(k))
        fail("the table's rows are not in order", power);
    // An order without a row, such as 40 or 3.5, is not a refusal: the box and the pane are both
    // expected empty, and the pane is still written once.
    const std::string text = row ? std::string(row->row) : std::string();
    if (shown[0].text != text || after.paneWrites() != 1 || after.pane() != text)
        fail("the box and the pane do not both hold the order's row", shown[0].text);
    // Elem may change only when the row brings a start point; otherwise all three fields must stay
    // as typed.
    const bool writesElem = row && !row->elem.empty();
    fuzz::expectFieldsKept(before, after, writesElem ? std::optional(Field::Elem) : std::nullopt);
    if (writesElem && (after.field(Field::Elem) != row->elem || row->elem.size() != static_cast<std::size_t>(k)
                       || text.find(row->elem) == std::string::npos))
        fail("the start point is not a number of the row with k digits", after.field(Field::Elem));
}

void checkFullTable(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after)
{
    fuzz::expectFieldsKept(before, after);
    const auto& shown = after.shown();
    // Both questions are looked up by index in the untouched window, which holds the same answers
    // as the one that ran. Non to the first gives 1 box, Oui then Non gives 2, and Oui twice gives
    // 3; the second answer counts only after a first Oui.
    const std::size_t expected = !before.answersYes(0) ? 1 : !before.answersYes(1) ? 2 : 3;
    if (shown.size() != expected)
        fail("the full table shows one file per Oui", std::to_string(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The first two boxes ask whether to go on, the third ends the series and so takes no
        // answer.
        if (shown[i].buttons != (i < 2 ? Buttons::YesNo : Buttons::Ok))
            fail("the full table's boxes have the wrong buttons", shown[i].title);
        if (!shown[i].text.empty() && shown[i].text.compare(shown[i].text.size() - 2, 2, "\r\n") != 0)
            fail("a data file's last line is shown without its CR LF", shown[i].title);
    }
    // At least one box is expected in every case, so shown[0] is there once the count has matched.
    if (after.paneWrites() != 1 || after.pane() != shown[0].text)
        fail("the pane does not hold the first file alone", after.pane());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);

    // The window in before is never handed to a command, so it stays the reference for all four
    // runs.
    checkNarcissistic(before, run(data, size, [](Window& w) { narcissiquesDOrdreK(w); }));
    checkFullTable(before, run(data, size, [](Window& w) { tousLesNarcissiques(w, fuzz::appFolder()); }));

    const fuzz::FuzzWindow info = run(data, size, [](Window& w) { information(w); });
    fuzz::expectFieldsKept(before, info);
    if (!info.shown().empty() || info.paneWrites() != 1 || info.pane() != informationText())
        fail("the information text goes to the pane alone", info.pane());

    const fuzz::FuzzWindow principle = run(data, size, [](Window& w) { principe(w); });
    fuzz::expectFieldsKept(before, principle);
    // Comparing whole vectors checks the number of boxes and their contents at once.
    const std::vector<Message> box{{powerTitle(before.field(Field::Ordrek)), principeText()}};
    if (principle.shown() != box || principle.paneWrites() != 0)
        fail("the principle is one box under the power title, whatever the field holds", before.field(Field::Ordrek));
    return 0;
}
