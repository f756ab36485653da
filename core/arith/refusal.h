#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/window.h"

namespace velorin {

// Why a field text (or an iterate) cannot go through T_k. Commands show refusalText() and leave
// the window as it was.
struct Refusal {
    enum class Kind {
        None,
        NotADigit,       // a character other than 0 to 9 (detail: the character, position)
        TooManyDigits,   // more than 32767 characters (position: the length)
        PowerNotANumber, // the power field holds no number (detail: its text)
        PowerOutOfRange, // its nearest whole number lies outside the signed 32-bit range
        PowerTooLarge,   // above kMaxPower
    };
    Kind kind = Kind::None;
    std::string detail;
    std::int64_t position = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

// A text as a message quotes it, between « and »: a field may hold anything, of any length, so at
// most 40 characters of it, then "…", with control characters named by their code ("<10>")
// instead of letting them break the message.
std::string quotedText(std::string_view text);

// The French text of a refusal. subject names what was refused, with its article, as the first
// words of a sentence: "Le nombre p", "Le point de départ", "Un itéré".
std::string refusalText(const Refusal& refusal, std::string_view subject);

// The field to correct after a refusal of argument's text: the power field for a refused power.
Field refusedFieldOf(const Refusal& refusal, Field argument);

} // namespace velorin
