#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// A number as typed in a field: blanks (spaces, tabs), an optional sign, then digits optionally
// followed by a decimal separator ("." or ",") and more digits, or a separator followed by
// digits, then blanks: "3", "3,5", "3." (3) and ",5" (0.5) are numbers; "", ".", "-", "1e3",
// "1 000" and non-ASCII digits are not. The value is kept exactly, as its digits, so that no
// conversion loses a digit, and no reading depends on the C library's locale.
struct NumberText {
    bool negative = false;
    std::string whole;    // digits before the separator, without leading zeros ("" for zero)
    std::string fraction; // digits after the separator, without trailing zeros

    // The number, or nothing when the text is not a number.
    static std::optional<NumberText> parse(std::string_view text);

    bool isZero() const { return whole.empty() && fraction.empty(); }
    bool isWhole() const { return fraction.empty(); }

    // The nearest whole number, a half going to the even neighbour; nothing when that lies
    // outside [lowest, highest].
    std::optional<std::int64_t> roundedHalfEven(std::int64_t lowest, std::int64_t highest) const;

    // The same number plus a whole offset (exact), for roundings of k - 1 or k - 12.
    NumberText plus(std::int64_t offset) const;

    // The value as a double, as a floating-point reading of the text would give it: the nearest
    // double, infinity beyond the largest.
    double toDouble() const;
};

} // namespace velorin
