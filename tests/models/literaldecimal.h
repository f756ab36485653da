#pragma once

#include <cstdint>
#include <string>

// The literal arithmetic of decimal number strings and the literal T_k built on it: the
// definitions, column by column and digit by digit, that the program's fast code is checked and
// measured against. Zero is "0"; a leading "-" marks a negative number, which only MulCalcul
// handles. No operation strips leading zeros.
//
// Every operation takes its arguments by reference and returns a new text; none changes its
// arguments except ResuPartiel, which writes its second one. A character that is not a digit
// where a digit value is needed, or a column value or a power's base beyond the signed 32-bit
// range, throws DecimalError (arith/decimal.h).
namespace velorin {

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

// T_k digit by digit: PuisCalcul of each character, summed with Plusplus from "0". A zero-like
// ent ("", "0", "-", "-0") gives "0"; k <= 0 gives "" for any other ent.
std::string sommepuisLiteral(const std::string& ent, std::int32_t k);

} // namespace velorin
