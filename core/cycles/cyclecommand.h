#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/appfolders.h"
#include "common/resultfile.h"
#include "common/window.h"
#include "cycles/cyclesearch.h"

namespace velorin {

// What tells the two cycle-search buttons apart.
struct CycleCommandSetup {
    CycleLimits limits;
    std::string_view titleMiddle; // between the caption and the power text in the run title
    std::string_view fileName;    // the result file in the folder of the results
    bool recordInPane = false;    // the record in one or two boxes, then in the pane
};

// "Recherche de CYCLES  (100.000 itérations)".
inline constexpr CycleCommandSetup kSyracuseCommand{
    kSyracuseLimits, " Itération k= ", "selvane.txt", false};
// "Recherche de CYCLES  (1.000.000 itérations)".
inline constexpr CycleCommandSetup kMillionCommand{
    kMillionLimits, " Puissance k= ", "cycle.txt", true};

// What one run did. A refused power shows as SearchEnd::Refused at step 0, before any step.
struct CycleReport {
    SearchResult search;
    std::string record;                   // set when a cycle was found
    std::optional<AppendFailure> fileError; // why the record could not be appended
};

// The fields as a cycle search reads them before its first step.
struct CycleFields {
    std::string title; // the run title
    Refusal refusal;   // why the power was refused (then k and p are not read)
    std::int32_t k = 0;
    std::string p;
};

// Reads the power, then p, as runCycleCommand does and shows what it shows meanwhile: a refused
// power in a box under the run title, and nothing more is read; an empty p field gets the box
// "Choisissez un nombre à étudier!" and becomes "1". Whatever else runs a search on the fields
// (the window's chart of an itinerary) reads and refuses them so, through this.
CycleFields readCycleFields(Window& window, const CycleCommandSetup& setup);

// The box text of a search that T_k refused, at p itself (step 1) or at an iterate.
std::string searchRefusalText(const SearchResult& search);

// One cycle-search command from the click to its last box: start stamp, run title, power check,
// empty p (which becomes "1"), the search with its questions, then the record appended to the
// result file, the timing box and the record shown. A file that cannot be written gets a box of
// its own, and the command goes on to show everything it computed.
CycleReport runCycleCommand(Window& window, const ResultFolder& results, const CycleCommandSetup& setup);

// Command3: 100,000 steps, a question every 1000, "selvane.txt".
CycleReport cycleSyracuse(Window& window, const ResultFolder& results);
// Command4: 1,000,000 steps, a question every 10,000, "cycle.txt", the record also in the pane.
CycleReport cycleUnMillion(Window& window, const ResultFolder& results);

// What a search says when `steps` steps ran without a repeated value: "100000 étapes
// insuffisantes pour conclure!" for the 100,000-step search.
std::string insufficientStepsText(std::int32_t steps);

// The question asked before step `step`, showing the value that step would transform.
std::string continuationQuestion(std::int32_t step, const std::string& current);

// The record as the 1,000,000-step search shows it: one box below 1023 characters, otherwise
// characters 1 to 1022 and then the rest. Returns the byte where the second box starts, the
// record's size when there is one box. Characters, not bytes: the "ê" of "extrêmes" is one.
std::size_t secondBoxStart(const std::string& record);

} // namespace velorin
