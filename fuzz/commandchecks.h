#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzzwindow.h"

// Checks that several command targets share, and the bounds that keep their runs short.
namespace velorin::fuzz {

// The whole power that T_k takes from the text, or nothing when T_k refuses it.
std::optional<std::int32_t> acceptedPower(std::string_view powerText);

// True when T_k takes the power and it lies above `cap`. Targets skip such inputs: the ten
// powers of a large k and iterates of as many digits make a run slow by design, which says
// nothing about crashes or wrong texts (the benchmarks time those powers).
bool powerAbove(std::string_view powerText, std::int32_t cap);

// Every field of `after` holds what it held in `before`, except `written` when given.
void expectFieldsKept(const FuzzWindow& before, const FuzzWindow& after, std::optional<Field> written = std::nullopt);

// No result file was written by the run.
void expectNoResultFile();

// a < b for decimal texts in canonical form (no leading zeros), by value.
bool valueLess(const std::string& a, const std::string& b);

// "Le nombre p", "Un itéré"...: the refusal of T_k at a value, as the commands word it.
std::string tkRefusalText(std::string_view value, std::string_view powerText, std::string_view subject);

} // namespace velorin::fuzz
