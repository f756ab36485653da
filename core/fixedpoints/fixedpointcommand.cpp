#include "fixedpoints/fixedpointcommand.h"

#include <optional>

#include "common/resultfile.h"
#include "common/texts.h"
#include "common/timing.h"
#include "common/window.h"
#include "fixedpoints/fastsearch.h"
#include "fixedpoints/searchplan.h"

namespace velorin {
namespace {

std::string searchTitle(const std::string& powerText)
{
    return "Transformation selvane pour k = " + powerText;
}

// Appends the records one by one, each a whole append of its own, so that a search ended by
// force while they are written leaves every record written up to then. After a first failure it
// stops trying: the user is told once, at the end.
class RecordWriter {
public:
    RecordWriter(ResultFolder folder, std::string powerText)
        : m_folder(std::move(folder)), m_powerText(std::move(powerText))
    {
    }

    void write(const std::string& a)
    {
        if (m_failure)
            return;
        m_failure = appendResult(m_folder, kFileName, fixedPointRecord(m_powerText, a));
    }

    std::optional<std::string> failureText() const
    {
        if (!m_failure)
            return std::nullopt;
        return unwritableFileText(m_folder.path / kFileName, *m_failure);
    }

private:
    static constexpr std::string_view kFileName = "pfixe.txt";
    ResultFolder m_folder;
    std::string m_powerText;
    std::optional<AppendFailure> m_failure;
};

} // namespace

std::string fixedPointRecord(std::string_view powerText, std::string_view a)
{
    std::string record = "Ordre " + std::string(powerText) + ", points fixes:";
    record += kCrLf;
    record += a;
    record += ", ";
    return record;
}

void rechercheDesPointsFixes(Window& window, const ResultFolder& results, std::string& listePfixe, unsigned threads)
{
    const std::string powerText = window.field(Field::Ordrek);
    const Answer answer = window.show({"On effectue la recherche pour k = " + powerText + " ou sinon on change la valeur de k?",
                                       std::string(kSearchWarning), Buttons::YesNo});
    if (answer != Answer::Yes) {
        window.setPane("Choisissez un nouveau k!!");
        return;
    }
    const FixedPointRequest request = fixedPointRequest(powerText);
    if (request.kind == FixedPointRequest::Kind::Refused) {
        window.show({searchTitle(powerText), request.refusal, Buttons::Ok, Field::Ordrek});
        return;
    }
    listePfixe = "Point(s) fixe(s) pour k = " + powerText;
    listePfixe += kCrLf;
    switch (request.kind) {
    case FixedPointRequest::Kind::Trivial:
        window.show({"Points fixes de la transformations selvane triviale k=1",
                     "Tous les nombres de 1 à 9 sont points fixes et sont des nombres narcissiques parfaits"});
        listePfixe += kTrivialFixedPoints;
        break;
    case FixedPointRequest::Kind::NoFixedPoint:
        window.show({searchTitle(powerText), std::string(kNoFixedPointText)});
        break;
    case FixedPointRequest::Kind::Search: {
        const Stamp start = window.now();
        // The workers' lists are joined in the order of the candidates, so the records follow
        // that order, as the list does.
        RecordWriter records(results, powerText);
        for (const std::string& a : fixedPointsOf(request.plan, threads)) {
            listePfixe += a + ", ";
            records.write(a);
        }
        const Stamp end = window.now();
        if (const auto failure = records.failureText())
            window.show({searchTitle(powerText), *failure});
        window.show(timingBox(start, end));
        window.show({searchTitle(powerText), listePfixe});
        break;
    }
    case FixedPointRequest::Kind::Refused:
        break;
    }
    window.setPane(listePfixe);
}

} // namespace velorin
