/*
 * Turns a Refusal into what the user sees: a French sentence, and the field to correct. Field text
 * held in detail passes through quotedText on its way into the sentence, while subject is inserted
 * as given.
 */
#include "arith/refusal.h"

#include "arith/limits.h"
#include "common/utf8.h"

namespace velorin {

std::string quotedText(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::string out = "« ";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up fail the control test below; as negative
        // chars they would pass it and print as codes.
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a byte that starts a character counts, so the cut falls between characters, not
        // inside one: the 41st start adds the ellipsis and stops, and a text of exactly 40
        // characters stays whole.
        if (isCharacterStart(text[i]) && ++characters > kShown) {
            out.append(std::string_view("…"));
            break;
        }
        if (c < 0x20 || c == 0x7F)
            out += "<" + std::to_string(c) + ">";
        else
            out += static_cast<char>(c);
    }
    out += " »";
    return out;
}

std::string refusalText(const Refusal& refusal, std::string_view subject)
{
    using Kind = Refusal::Kind;
    std::string text;
    switch (refusal.kind) {
    case Kind::None:
        break;
    case Kind::NotADigit:
        text = std::string(subject) + " ne doit contenir que des chiffres de 0 à 9 : le caractère "
             + quotedText(refusal.detail) + " (position " + std::to_string(refusal.position)
             + ") n'en est pas un.";
        break;
    case Kind::TooManyDigits:
        // For this kind position holds the length of the text, not a place in it.
        text = std::string(subject) + " a " + std::to_string(refusal.position)
             + " caractères : la transformation en accepte au plus " + std::to_string(kMaxDigits) + ".";
        break;
    case Kind::PowerNotANumber:
        text = "La puissance k " + quotedText(refusal.detail)
             + " n'est pas un nombre. Tapez un nombre entier, par exemple 3.";
        break;
    case Kind::PowerOutOfRange:
        text = "La puissance k " + quotedText(refusal.detail) + " est hors des limites : elle doit être comprise entre "
             + "-2147483648 et " + std::to_string(kMaxPower) + ".";
        break;
    case Kind::PowerTooLarge:
        text = "La puissance k " + quotedText(refusal.detail) + " est trop grande : elle ne doit pas dépasser "
             + std::to_string(kMaxPower) + " (au-delà, la puissance k-ième de 9 dépasse "
             + std::to_string(kMaxDigits) + " chiffres).";
        break;
    }
    return text;
}

Field refusedFieldOf(const Refusal& refusal, Field argument)
{
    switch (refusal.kind) {
    case Refusal::Kind::PowerNotANumber:
    case Refusal::Kind::PowerOutOfRange:
    case Refusal::Kind::PowerTooLarge:
        return Field::Ordrek;
    // Kind::None lands here too, so the result means something only after a refusal.
    default:
        return argument;
    }
}

} // namespace velorin
