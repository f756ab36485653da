/*
 * Runs a cycle search from the window's fields to its last box. The fields are read and checked
 * first; the search then asks through a callback whether to go on, and only a found cycle gets a
 * record, which is appended to the result file and shown. Both commands take this same path and
 * differ only in their setup. The record lives in the report, and the boxes borrow it from there.
 */
#include "cycles/cyclecommand.h"

#include "arith/digitpower.h"
#include "common/resultfile.h"
#include "common/texts.h"
#include "common/timing.h"
#include "common/utf8.h"
#include "cycles/listecycle.h"

namespace velorin {
namespace {

constexpr std::size_t kFirstBoxCharacters = 1022;

// Shows record[from, end) in a box without a copy of it: the record lends its buffer to the box's
// message and takes it back, whole, once the box is closed. A record of 85 MB would otherwise be in
// memory twice more (its part and the message) while the window holds the box's own copy.
void showLent(Window& window, const std::string& title, std::string& record, std::size_t from = 0)
{
    // The part before from is set aside, since the box must show the tail alone; with from at 0 it
    // is empty.
    std::string head = record.substr(0, from);
    record.erase(0, from);
    Message box{title, std::move(record)};
    window.show(box);
    // Between the move into the box and this line record holds nothing usable, so no code in
    // between may read it.
    record = std::move(box.text);
    record.insert(0, head);
}

} // namespace

std::string continuationQuestion(std::int32_t step, const std::string& current)
{
    std::string text = "Pas de convergence à ce stade. On continue?";
    text += kCrLf;
    text += "Après " + std::to_string(step) + " itérations: ";
    text += current;
    return text;
}

std::string insufficientStepsText(std::int32_t steps)
{
    return std::to_string(steps) + " étapes insuffisantes pour conclure!";
}

std::size_t secondBoxStart(const std::string& record)
{
    return byteAfterCharacters(record, kFirstBoxCharacters);
}

CycleFields readCycleFields(Window& window, const CycleCommandSetup& setup)
{
    CycleFields fields;
    const std::string powerText = window.field(Field::Ordrek);
    // Built before the power is checked, because the refusal box bears this title too, with the
    // power as typed.
    fields.title = std::string(kCaption) + std::string(setup.titleMiddle) + powerText;
    const PowerReading power = readPower(powerText);
    if (power.refusal) {
        fields.refusal = power.refusal;
        window.show({fields.title, refusalText(power.refusal, "La puissance k"), Buttons::Ok, Field::Ordrek});
        return fields;
    }
    fields.k = power.k;
    if (window.field(Field::Entier).empty()) {
        window.show({fields.title, "Choisissez un nombre à étudier!"});
        window.setField(Field::Entier, "1");
    }
    // Read again after the test above, so that an empty field gives the "1" just put there.
    fields.p = window.field(Field::Entier);
    return fields;
}

std::string searchRefusalText(const SearchResult& search)
{
    return refusalText(search.refusal, search.step == 1 ? "Le nombre p" : "Un itéré");
}

CycleReport runCycleCommand(Window& window, const ResultFolder& results, const CycleCommandSetup& setup)
{
    CycleReport report;
    // The elapsed time covers the whole command, the time the questions stay open included.
    const Stamp start = window.now();
    const CycleFields fields = readCycleFields(window, setup);
    const std::string& title = fields.title;
    if (fields.refusal) {
        report.search.end = SearchEnd::Refused;
        report.search.refusal = fields.refusal;
        return report;
    }

    const DigitPowerMap map(fields.k);
    // Any answer but Yes ends the search, which then returns below without a further box.
    report.search = searchCycle(fields.p, map, setup.limits, [&](std::int32_t step, const std::string& current) {
        return window.show({title, continuationQuestion(step, current), Buttons::YesNo}) == Answer::Yes;
    });

    switch (report.search.end) {
    case SearchEnd::StoppedByUser:
        return report;
    case SearchEnd::Refused:
        // The field of p is blamed only at step 1, where p itself was refused; a later iterate is
        // not a text the user typed.
        window.show({title, searchRefusalText(report.search), Buttons::Ok,
                     report.search.step == 1 ? std::optional(Field::Entier) : std::nullopt});
        return report;
    case SearchEnd::LimitReached:
        window.show({title, insufficientStepsText(setup.limits.steps)});
        return report;
    case SearchEnd::CycleFound:
        break;
    }

    // The record quotes the fields as they stand now, while the cycle and the map come from the
    // values read at the start.
    const std::string recordPower = window.field(Field::Ordrek);
    const std::string recordP = window.field(Field::Entier);
    report.record = cycleRecord(recordPower, recordP, report.search.entry, report.search.order, map);
    const std::filesystem::path file = results.path / std::string(setup.fileName);
    // Appended before the boxes below, so that the result does not wait in memory for the user to
    // close them.
    report.fileError = appendResult(results, setup.fileName, report.record);
    if (report.fileError)
        window.show({title, unwritableFileText(file, *report.fileError)});
    window.show(timingBox(start, window.now()));
    if (setup.recordInPane) {
        const std::size_t split = secondBoxStart(report.record);
        if (split < report.record.size()) {
            // Copying this part is cheap, as it holds at most 1022 characters; the rest, of any
            // length, is lent.
            window.show({title, report.record.substr(0, split)});
            showLent(window, title, report.record, split);
        } else {
            showLent(window, title, report.record);
        }
        // Needs the whole record, so it relies on showLent having put both parts back together.
        window.setPane(report.record);
    } else {
        showLent(window, title, report.record);
    }
    return report;
}

CycleReport cycleSyracuse(Window& window, const ResultFolder& results)
{
    return runCycleCommand(window, results, kSyracuseCommand);
}

CycleReport cycleUnMillion(Window& window, const ResultFolder& results)
{
    return runCycleCommand(window, results, kMillionCommand);
}

} // namespace velorin
