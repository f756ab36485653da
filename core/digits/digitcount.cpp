/*
 * Counts chosen characters in a UTF-8 text by walking it one whole character at a time. Both list
 * functions and the 40-character test rest on that one count, which is narrowed to 16 bits, so the
 * length check must come first.
 */
#include "digits/digitcount.h"

#include "arith/limits.h"

namespace velorin {
namespace {

// The counts of the digits from `from` down to `to`, as the list "(c_from, …, c_to)".
std::string countList(std::string_view ent, char from, char to)
{
    std::string list = "(";
    // Each digit costs a full pass over ent: ten passes from '9' to '0', nine when the list stops
    // at '1'.
    for (char digit = from; digit >= to; --digit) {
        if (digit != from)
            list += ", ";
        list += std::to_string(NbchifK(ent, std::string_view(&digit, 1)));
    }
    list += ")";
    return list;
}

} // namespace

std::optional<std::string> tooManyCharacters(std::string_view p)
{
    const std::int64_t count = characterCount(p);
    if (count <= kMaxDigits)
        return std::nullopt;
    return "Le nombre p a " + std::to_string(count) + " caractères : le décompte des chiffres en accepte au plus "
         + std::to_string(kMaxDigits) + ".";
}

std::int16_t NbchifK(std::string_view ent, std::string_view stN)
{
    if (stN.empty() || characterCount(stN) != 1 || !isCharacterStart(stN.front()))
        return 0;
    std::int32_t count = 0;
    std::size_t i = 0;
    while (i < ent.size()) {
        const std::size_t end = characterEnd(ent, i);
        // Whole characters are compared, so a byte inside a longer character can't match a digit.
        if (ent.substr(i, end - i) == stN)
            ++count;
        i = end;
    }
    // Callers refuse texts beyond 32767 characters, so the count always fits.
    return static_cast<std::int16_t>(count);
}

std::string Nbchif(std::string_view ent)
{
    return countList(ent, '9', '0');
}

bool Test40et7x9(std::string_view ent)
{
    if (characterCount(ent) != 40)
        return false;
    return NbchifK(ent, "9") >= 7;
}

std::string Sil(std::string_view ent)
{
    return countList(ent, '9', '1');
}

} // namespace velorin
