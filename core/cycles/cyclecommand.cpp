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
    std::string head = record.substr(0, from);
    record.erase(0, from);
    Message box{title, std::move(record)};
    window.show(box);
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

CycleReport runCycleCommand(Window& window, const std::filesystem::path& appFolder, const CycleCommandSetup& setup)
{
    CycleReport report;
    // The elapsed time covers the whole command, the time the questions stay open included.
    const Stamp start = window.now();
    const std::string powerText = window.field(Field::Ordrek);
    const std::string title = std::string(kCaption) + std::string(setup.titleMiddle) + powerText;

    const PowerReading power = readPower(powerText);
    if (power.refusal) {
        report.search.end = SearchEnd::Refused;
        report.search.refusal = power.refusal;
        window.show({title, refusalText(power.refusal, "La puissance k"), Buttons::Ok, Field::Ordrek});
        return report;
    }
    if (window.field(Field::Entier).empty()) {
        window.show({title, "Choisissez un nombre à étudier!"});
        window.setField(Field::Entier, "1");
    }
    const std::string p = window.field(Field::Entier);

    const DigitPowerMap map(power.k);
    report.search = searchCycle(p, map, setup.limits, [&](std::int32_t step, const std::string& current) {
        return window.show({title, continuationQuestion(step, current), Buttons::YesNo}) == Answer::Yes;
    });

    switch (report.search.end) {
    case SearchEnd::StoppedByUser:
        return report;
    case SearchEnd::Refused:
        window.show({title, refusalText(report.search.refusal, report.search.step == 1 ? "Le nombre p" : "Un itéré"), Buttons::Ok,
                     report.search.step == 1 ? std::optional(Field::Entier) : std::nullopt});
        return report;
    case SearchEnd::LimitReached:
        window.show({title, insufficientStepsText(setup.limits.steps)});
        return report;
    case SearchEnd::CycleFound:
        break;
    }

    const std::string recordPower = window.field(Field::Ordrek);
    const std::string recordP = window.field(Field::Entier);
    report.record = cycleRecord(recordPower, recordP, report.search.entry, report.search.order, map);
    const std::filesystem::path file = appFolder / std::string(setup.fileName);
    report.fileError = appendRecord(file, report.record);
    if (report.fileError)
        window.show({title, unwritableFileText(file, *report.fileError)});
    window.show(timingBox(start, window.now()));
    if (setup.recordInPane) {
        const std::size_t split = secondBoxStart(report.record);
        if (split < report.record.size()) {
            window.show({title, report.record.substr(0, split)});
            showLent(window, title, report.record, split);
        } else {
            showLent(window, title, report.record);
        }
        window.setPane(report.record);
    } else {
        showLent(window, title, report.record);
    }
    return report;
}

CycleReport cycleSyracuse(Window& window, const std::filesystem::path& appFolder)
{
    return runCycleCommand(window, appFolder, kSyracuseCommand);
}

CycleReport cycleUnMillion(Window& window, const std::filesystem::path& appFolder)
{
    return runCycleCommand(window, appFolder, kMillionCommand);
}

} // namespace velorin
