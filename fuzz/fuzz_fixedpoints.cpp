// "Recherche des POINTS FIXES" on any power text and any answer, with a fixed-point list left by
// an earlier search (the elem line of the input, a field this command never reads, stands for
// it). No keeps the list and the file and puts "Choisissez un nouveau k!!" in the pane; a refused
// power keeps the list, the pane and the file; otherwise the list starts afresh, and every fixed
// point it names is one (T_k of it, from the power field, gives it back) and has its own record
// in "pfixe.txt", in the order of the list; the list box and the pane show the list.
// Input: the three fields (entier, ordrek, elem), one per line, then the answer to the question.
#include "arith/digitpower.h"
#include "arith/powerfieldmap.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/codepage.h"
#include "fixedpoints/fixedpointcommand.h"
#include "fixedpoints/searchplan.h"
#include "fuzzinput.h"

namespace {

using namespace velorin;
using fuzz::fail;

// A search at k = 30000 makes every candidate a sum of 30000-digit powers: slow by design, and
// timed by the benchmarks. Above this power the input is skipped.
constexpr std::int32_t kPowerCap = 100;
// The search runs its subtrees on threads, as the window runs it.
constexpr unsigned kThreads = 4;

std::vector<std::string> listed(const std::string& list, std::size_t from)
{
    std::vector<std::string> numbers;
    while (from < list.size()) {
        const std::size_t end = list.find(", ", from);
        if (end == std::string::npos)
            fail("the fixed-point list does not end each number with \", \"", list);
        numbers.push_back(list.substr(from, end - from));
        from = end + 2;
    }
    return numbers;
}

void checkSearch(const std::string& power, const std::string& list, const fuzz::FuzzWindow& after)
{
    const std::string heading = "Point(s) fixe(s) pour k = " + power + "\r\n";
    if (list.rfind(heading, 0) != 0)
        fail("the fixed-point list does not start with its heading", list);
    const auto& shown = after.shown();
    const std::string title = "Transformation selvane pour k = " + power;
    if (shown.size() != 3 || shown[1].title.rfind("Début du calcul: ", 0) != 0 || shown[2] != Message{title, list})
        fail("a search shows its timing and then its list", shown.back().text);
    std::string records;
    for (const std::string& a : listed(list, heading.size())) {
        const Image image = sommepuis(a, power);
        if (image.refusal || image.text != a || a == "1")
            fail("the list names a number that is no fixed point of T_k", a);
        records += toCp1252(fixedPointRecord(power, a)) + "\r\n";
    }
    const auto& files = fuzz::lastResultFiles();
    const auto file = files.find("pfixe.txt");
    if (records.empty() ? !files.empty() : (files.size() != 1 || file == files.end() || file->second != records))
        fail("pfixe.txt does not hold one record per fixed point of the list", records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    const std::string power = before.field(Field::Ordrek);
    const FixedPointRequest request = fixedPointRequest(power);
    if (request.kind == FixedPointRequest::Kind::Search && request.plan.k > kPowerCap)
        return 0;
    const std::string earlier = before.field(Field::Elem);
    std::string list = earlier;
    return fuzz::runCommand(
        data, size, [&](Window& window, const std::filesystem::path& folder) { rechercheDesPointsFixes(window, folder, list, kThreads); },
        [&](const fuzz::FuzzWindow& after) {
            fuzz::expectFieldsKept(before, after);
            const auto& shown = after.shown();
            const Message question{"On effectue la recherche pour k = " + power + " ou sinon on change la valeur de k?",
                                   std::string(kSearchWarning), Buttons::YesNo};
            if (shown.empty() || shown[0] != question)
                fail("the search does not start with its question", power);
            if (!before.answersYes(0)) {
                if (shown.size() != 1 || list != earlier || after.paneWrites() != 1 || after.pane() != "Choisissez un nouveau k!!")
                    fail("Non must keep the list and ask for a new k", after.pane());
                fuzz::expectNoResultFile();
                return;
            }
            const std::string heading = "Point(s) fixe(s) pour k = " + power + "\r\n";
            switch (request.kind) {
            case FixedPointRequest::Kind::Refused:
                if (shown.size() != 2 || list != earlier || after.paneWrites() != 0 || shown[1].text != request.refusal)
                    fail("a refused power must change nothing", power);
                fuzz::expectNoResultFile();
                return;
            case FixedPointRequest::Kind::Trivial:
                if (list != heading + "1,2,3,4,5,6,7,8,9" || shown.size() != 2)
                    fail("k = 1 lists the nine digits", list);
                fuzz::expectNoResultFile();
                break;
            case FixedPointRequest::Kind::NoFixedPoint:
                if (list != heading || shown.size() != 2 || shown[1].text != "Pas de point fixe")
                    fail("a power without fixed point lists none", list);
                fuzz::expectNoResultFile();
                break;
            case FixedPointRequest::Kind::Search:
                checkSearch(power, list, after);
                break;
            }
            if (after.paneWrites() != 1 || after.pane() != list)
                fail("the pane does not hold the list", after.pane());
        });
}
