#pragma once

#include <array>
#include <cstdint>

#include "arith/limbs.h"

// Counts of the digits 1 to 9 in the 14-bit fields of one 128-bit word (field d − 1 for the digit
// d), so that a test on all nine counts is one subtraction. A count stays below 2^13 (the invariant
// search counts at most its length, D < 1000 digits), so a field never reaches its top bit, which
// serves as a guard: (counts | guards) − other clears the guard of every field where other is the
// larger.
namespace velorin::detail {

__extension__ typedef unsigned __int128 Packed;

inline constexpr int kFieldBits = 14;
inline constexpr int kFieldMask = (1 << kFieldBits) - 1;

constexpr Packed everyField(Packed value)
{
    Packed packed = 0;
    for (int i = 0; i < 9; ++i)
        packed |= value << (kFieldBits * i);
    return packed;
}
inline constexpr Packed kGuards = everyField(Packed{1} << (kFieldBits - 1));
inline constexpr Packed kAllFields = everyField(kFieldMask);

// The fields of the digits above d (0 to 9).
constexpr Packed fieldsAbove(int d)
{
    return kAllFields & ~((Packed{1} << (kFieldBits * d)) - 1);
}

// The sum of all fields: multiplying by a one in each field gathers them in the top field, which
// holds it while it stays below 2^14.
inline int fieldTotal(Packed packed)
{
    return static_cast<int>((packed * everyField(1)) >> (kFieldBits * 8)) & kFieldMask;
}

inline int fieldOf(Packed packed, int d) { return static_cast<int>(packed >> (kFieldBits * (d - 1))) & kFieldMask; }

constexpr Packed fieldValue(int d, int count) { return static_cast<Packed>(count) << (kFieldBits * (d - 1)); }

// The fields of the digits of each group of three decimal digits, zeros not counted (a group's
// leading zeros are no digits when it heads a number).
constexpr std::array<Packed, 1000> makeGroupFields()
{
    std::array<Packed, 1000> fields{};
    for (int group = 0; group < 1000; ++group) {
        for (int rest = group, i = 0; i < 3; ++i, rest /= 10) {
            if (rest % 10 != 0)
                fields[static_cast<std::size_t>(group)] += fieldValue(rest % 10, 1);
        }
    }
    return fields;
}
inline constexpr std::array<Packed, 1000> kGroupFields = makeGroupFields();

// The fields of the nine digits of a limb.
inline Packed limbFields(Limb v)
{
    return kGroupFields[v % 1000] + kGroupFields[v / 1000 % 1000] + kGroupFields[v / 1000000];
}

} // namespace velorin::detail
