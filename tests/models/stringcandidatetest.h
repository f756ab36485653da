#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/digitpower.h"
#include "fixedpoints/searchplan.h"

namespace velorin {

// How a string candidate test evaluates T_k on decimal strings: digit by digit with PuisCalcul
// and Plusplus (the definition itself), or with the counting map.
enum class StringTk { Literal, Counting };

// PfixeK on texts: x = the plan's nines followed by ent, a = T_k(x), b = T_k(a); a is a fixed
// point when a and b are the same text. This is the definition that the fast search must agree
// with; it keeps the prefix text and the map for one plan.
class StringCandidateTest {
public:
    StringCandidateTest(const SearchPlan& plan, StringTk tk);

    // a when the candidate ent (digits 1 to 9) leads to a fixed point, nothing otherwise.
    std::optional<std::string> operator()(std::string_view ent) const;

private:
    std::string tk(const std::string& text) const;

    SearchPlan m_plan;
    StringTk m_tk;
    std::string m_prefix;
    DigitPowerMap m_map;
};

// The literal candidate test, one candidate at a time.
std::optional<std::string> PfixeK(std::string_view ent, const SearchPlan& plan);

// The fixed points found by the string candidate test over the enumerations of sizes fromSize
// to toSize, in the order found and as often as found.
std::vector<std::string> stringSearch(const SearchPlan& plan, int fromSize, int toSize, StringTk tk);

} // namespace velorin
