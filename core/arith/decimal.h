#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Decimal number strings: integers of any size held as the text of their decimal digits, most
// significant first; zero is "0"; a leading "-" marks a negative number, which only the
// comparisons and the multiplication handle. The operations do not strip leading zeros: a longer
// text ranks above a shorter one before any digit is looked at.
//
// Every operation takes its arguments by reference and returns a new text; none changes its
// arguments except ResuPartiel, which writes its second one.
namespace velorin {

// Raised where a digit value is needed and the character is not a digit, or where a column value
// or a power's base leaves the signed 32-bit range. The commands turn it into a refusal.
class DecimalError : public std::runtime_error {
public:
    enum class Reason { NotADigit, Overflow };
    DecimalError(Reason reason, const std::string& what) : std::runtime_error(what), m_reason(reason) {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The larger of the two texts, returned unchanged (for two negatives: "-" and the Mini of their
// magnitudes). Equal texts give ent1; the empty text ranks below every non-negative number.
std::string Maxi(const std::string& ent1, const std::string& ent2);
// The smaller of the two, the mirror image of Maxi.
std::string Mini(const std::string& ent1, const std::string& ent2);

// Schoolbook sum of two non-negative texts. A first operand "0", "" or "-0" gives ent2 unchanged
// (even ""); leading zeros of an addend survive.
std::string Plusplus(const std::string& ent, const std::string& ent2);

// The last character of ires; iret receives the characters before it (empty for one character).
std::string ResuPartiel(const std::string& ires, std::string& iret);

// ent × lk by columns from the right; the carry may have several digits. An empty ent gives "";
// a zero product is never "-0". A non-negative ent times 0 keeps one "0" per digit ("12" × 0 is
// "00"); a negative ent times 0 is refused (its "-" is taken as a digit).
std::string MulCalcul(const std::string& ent, std::int32_t lk);

// ent to the power lk by repeated MulCalcul: ent itself for lk = 1, "" for lk <= 0. The value of
// ent must fit in a signed 32-bit integer (in this program it is always one digit).
std::string PuisCalcul(const std::string& ent, std::int32_t lk);

} // namespace velorin
