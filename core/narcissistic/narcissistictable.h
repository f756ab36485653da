#pragma once

#include <span>
#include <string_view>

namespace velorin {

struct NumberText;

// One order of the reference table: the ready-made text that lists its perfect narcissistic
// numbers (with the blanks exactly as they have always been shown), and the number that goes
// into the start-point field, or "" when the field keeps its text.
struct NarcissisticRow {
    int order;
    std::string_view row;
    std::string_view elem;
};

// The 39 rows, for the orders 1 to 39 in turn.
std::span<const NarcissisticRow> narcissisticTable();

// The row whose order equals the number read as a double; nothing (nullptr) for a value that is not
// a whole number from 1 to 39 ("03" and "3,0" find order 3; 0, 40, -1 and 2.5 find nothing; a
// text whose double is 3, such as "3.0000000000000000001", finds order 3).
const NarcissisticRow* findNarcissisticRow(const NumberText& order);

} // namespace velorin
