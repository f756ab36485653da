#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Decimal number strings: integers of any size held as the text of their decimal digits, most
// significant first; zero is "0"; a leading "-" marks a negative number. The comparisons do not
// strip leading zeros: a longer text ranks above a shorter one before any digit is looked at.
// They take their arguments by reference and change neither.
namespace velorin {

// Raised where a digit value is needed and the character is not a digit: by Maxi and Mini when
// two texts of one length first differ at such a character. The commands compare only the texts
// that T_k has accepted or made, which hold digits alone, so one that escapes a command is a
// fault of the program: the window, where every control's command runs, catches it as any other
// exception and says in a box that the command stopped, and the window goes on working.
class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which of its two texts Maxi (or Mini) returns, for a running extreme that is assigned only
// when it changes rather than copied at every step.
enum class Pick { First, Second };
Pick maxiPick(std::string_view ent1, std::string_view ent2);
Pick miniPick(std::string_view ent1, std::string_view ent2);

// The larger of the two texts, returned unchanged (for two negatives: "-" and the Mini of their
// magnitudes). Equal texts give ent1; the empty text ranks below every non-negative number.
std::string Maxi(const std::string& ent1, const std::string& ent2);
// The smaller of the two, the mirror image of Maxi.
std::string Mini(const std::string& ent1, const std::string& ent2);

namespace detail {

// The value 0 to 9 of a digit character; any other character throws DecimalError.
int digitValue(char c);

} // namespace detail

} // namespace velorin
