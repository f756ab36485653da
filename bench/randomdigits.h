#pragma once

#include <cstddef>
#include <random>
#include <string>

// n random decimal digits, the first a 7, the same for the same n: the long arguments of T_k.
inline std::string randomDigits(std::size_t n)
{
    std::mt19937 random(static_cast<unsigned>(n));
    std::string digits(n, '0');
    for (auto& c : digits)
        c = static_cast<char>('0' + random() % 10);
    digits[0] = '7';
    return digits;
}
