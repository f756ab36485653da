// The cases of the tables of two decimal texts and one result, shared by the tests of the core's
// decimal texts and of the literal arithmetic of the models.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace velorin::test {

struct BinaryCase {
    const char* name;
    std::string a;
    std::string b;
    std::string expected;
};

inline void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }

inline std::string nines(std::size_t n) { return std::string(n, '9'); }
inline std::string powerOfTen(std::size_t n) { return "1" + std::string(n, '0'); }

} // namespace velorin::test
