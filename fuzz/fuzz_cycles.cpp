// The two cycle searches on any field texts and any answers, against a search written here from
// the steps the window describes: entry 0 holds p and takes part in no comparison, a question
// before every step that is a multiple of the interval, the first repeat ends the search. What
// the command shows, appends and puts in the pane is checked against that: the refusal of the
// power, the empty p that becomes "1", every question, the record (members from the first one on
// the cycle, extremes by value) byte for byte in the result file, the timing box, and for the
// 1,000,000-step search the record split after 1022 characters and then in the pane.
// Built twice: VELORIN_FUZZ_MILLION 0 for "Recherche de CYCLES  (100.000 itérations)", 1 for
// "(1.000.000 itérations)". Input: the three fields, one per line, then one byte per answer.
#include <map>
#include <vector>

#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/codepage.h"
#include "common/texts.h"
#include "cycles/cyclecommand.h"
#include "fuzzinput.h"

namespace {

using namespace velorin;
using fuzz::fail;

#if VELORIN_FUZZ_MILLION
constexpr CycleCommandSetup kSetup = kMillionCommand;
// One Oui: up to 20,000 steps.
constexpr std::size_t kAnswers = 1;
#else
constexpr CycleCommandSetup kSetup = kSyracuseCommand;
// Up to 6000 steps.
constexpr std::size_t kAnswers = 5;
#endif
// The searches are bounded by their questions: only the first kAnswers of them take their
// answer from the input, the next one gets Non, so that no run goes on for thousands of steps
// at a large power (that is what the benchmarks time). Powers above the cap are skipped for the
// same reason: their iterates have hundreds of digits each.
constexpr std::int32_t kPowerCap = 200;

struct Model {
    std::vector<Message> boxes; // up to the search's end
    bool found = false;
    std::string record;
    bool setsOne = false; // the empty p field becomes "1"
};

std::string recordOf(const std::string& power, const std::string& p, const std::vector<std::string>& members)
{
    std::string least = members[0], largest = members[0], list = "(";
    for (std::size_t i = 0; i < members.size(); ++i) {
        list += (i ? ", " : "") + members[i];
        if (fuzz::valueLess(members[i], least))
            least = members[i];
        if (fuzz::valueLess(largest, members[i]))
            largest = members[i];
    }
    return " Puissance k= " + power + ". Pour " + p + ": Convergence vers le CYCLE d'ORDRE "
         + std::to_string(members.size()) + ":\r\n" + list + ")\r\nPoints extrêmes du cycle: " + least + ", " + largest
         + " nombre de chiffres maximum: " + std::to_string(largest.size());
}

Model search(const fuzz::FuzzWindow& window)
{
    Model m;
    const std::string power = window.field(Field::Ordrek);
    const std::string title = std::string(kCaption) + std::string(kSetup.titleMiddle) + power;
    const PowerReading reading = readPower(power);
    if (reading.refusal) {
        m.boxes.push_back({title, refusalText(reading.refusal, "La puissance k"), Buttons::Ok, Field::Ordrek});
        return m;
    }
    std::string p = window.field(Field::Entier);
    if (p.empty()) {
        m.boxes.push_back({title, "Choisissez un nombre à étudier!"});
        m.setsOne = true;
        p = "1";
    }
    std::vector<std::string> entries{p};
    std::map<std::string, std::size_t> seen; // entries 1 to n - 1
    std::size_t questions = 0;
    for (std::int32_t n = 1; n <= kSetup.limits.steps; ++n) {
        if (n % kSetup.limits.questionEvery == 0) {
            m.boxes.push_back({title, continuationQuestion(n, entries.back()), Buttons::YesNo});
            if (!window.answersYes(questions++))
                return m;
        }
        const Image next = sommepuis(entries.back(), power);
        if (next.refusal) {
            // The first step refuses p, which the user corrects in its field; a later one an iterate.
            m.boxes.push_back({title, refusalText(next.refusal, n == 1 ? "Le nombre p" : "Un itéré"), Buttons::Ok,
                               n == 1 ? std::optional(Field::Entier) : std::nullopt});
            return m;
        }
        const auto repeat = seen.find(next.text);
        if (repeat != seen.end()) {
            m.found = true;
            m.record = recordOf(power, p, {entries.begin() + static_cast<std::ptrdiff_t>(repeat->second), entries.end()});
            return m;
        }
        seen.emplace(next.text, entries.size());
        entries.push_back(next.text);
    }
    m.boxes.push_back({title, insufficientStepsText(kSetup.limits.steps)});
    return m;
}

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void checkFound(const Model& m, const std::vector<Message>& shown, const fuzz::FuzzWindow& after)
{
    const std::string title = std::string(kCaption) + std::string(kSetup.titleMiddle) + after.field(Field::Ordrek);
    const auto& files = fuzz::lastResultFiles();
    const auto file = files.find(std::string(kSetup.fileName));
    if (files.size() != 1 || file == files.end() || file->second != toCp1252(m.record) + "\r\n")
        fail("the result file does not hold the one record of the search", m.record);
    std::size_t i = m.boxes.size();
    if (shown.size() <= i || shown[i].title.rfind("Début du calcul: ", 0) != 0
        || shown[i].text.rfind("Temps de calcul: ", 0) != 0)
        fail("the timing box does not follow the search", m.record);
    std::string joined;
    std::vector<std::string> parts;
    for (++i; i < shown.size(); ++i) {
        if (shown[i].title != title || shown[i].buttons != Buttons::Ok)
            fail("a record box with another title than the run's", shown[i].title);
        parts.push_back(shown[i].text);
        joined += shown[i].text;
    }
    if (joined != m.record)
        fail("the boxes do not show the record", joined);
    if (!kSetup.recordInPane) {
        if (parts.size() != 1 || after.paneWrites() != 0)
            fail("the 100,000-step search shows its record in one box and leaves the pane", m.record);
        return;
    }
    const std::size_t length = characters(m.record);
    if (parts.size() != (length < 1023 ? 1u : 2u) || (parts.size() == 2 && characters(parts[0]) != 1022))
        fail("the record is not split after its 1022nd character", m.record);
    if (after.paneWrites() != 1 || after.pane() != m.record)
        fail("the pane does not hold the record", after.pane());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    before.limitAnswers(kAnswers);
    if (fuzz::powerAbove(before.field(Field::Ordrek), kPowerCap))
        return 0;
    const Model m = search(before);

    fuzz::FuzzWindow window = before;
    const CycleReport report = runCycleCommand(window, fuzz::appFolder(), kSetup);
    fuzz::checkAndClearResultFiles();

    fuzz::expectFieldsKept(before, window, m.setsOne ? std::optional(Field::Entier) : std::nullopt);
    if (m.setsOne && window.field(Field::Entier) != "1")
        fail("an empty p field does not become 1", window.field(Field::Entier));
    const auto& shown = window.shown();
    if (shown.size() < m.boxes.size() || !std::equal(m.boxes.begin(), m.boxes.end(), shown.begin()))
        fail("the questions and messages differ from the steps of the search",
             shown.empty() ? "(no box)" : shown[std::min(shown.size(), m.boxes.size()) - 1].text);
    if (m.found != (report.search.end == SearchEnd::CycleFound) || report.record != m.record)
        fail("the search found another cycle than its steps", report.record + "\n    expected: " + m.record);
    if (!m.found) {
        fuzz::expectNoResultFile();
        if (shown.size() != m.boxes.size() || window.paneWrites() != 0)
            fail("a search that found nothing shows more or writes the pane", shown.back().text);
        return 0;
    }
    checkFound(m, shown, window);
    return 0;
}
