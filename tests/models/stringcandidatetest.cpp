/*
 * Applies T_k twice to a text and compares the results, for one candidate or for whole ranges of
 * sizes, where one test object serves the entire search.
 */
#include "models/stringcandidatetest.h"

#include "fixedpoints/enumeration.h"
#include "models/literaldecimal.h"

namespace velorin {

// With literal evaluation the map is built for power 0, as tk() then never reads it.
StringCandidateTest::StringCandidateTest(const SearchPlan& plan, StringTk tk)
    : m_plan(plan), m_tk(tk), m_prefix(static_cast<std::size_t>(plan.prefixLength), '9'),
      m_map(tk == StringTk::Counting ? plan.k : 0)
{
}

std::string StringCandidateTest::tk(const std::string& text) const
{
    return m_tk == StringTk::Literal ? sommepuisLiteral(text, m_plan.k) : m_map(text);
}

std::optional<std::string> StringCandidateTest::operator()(std::string_view ent) const
{
    const std::string x = m_prefix + std::string(ent);
    std::string a = tk(x);
    const std::string b = tk(a);
    // With k = 3 and no nines, 135 gives a = 153 and b = 153: 153 is returned, not 135.
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<std::string> PfixeK(std::string_view ent, const SearchPlan& plan)
{
    return StringCandidateTest(plan, StringTk::Literal)(ent);
}

std::vector<std::string> stringSearch(const SearchPlan& plan, int fromSize, int toSize, StringTk tk)
{
    const StringCandidateTest test(plan, tk);
    std::vector<std::string> found;
    for (int n = fromSize; n <= toSize; ++n) {
        forEachCandidate(n, [&](std::string_view candidate) {
            if (auto a = test(candidate))
                found.push_back(std::move(*a));
        });
    }
    return found;
}

} // namespace velorin
