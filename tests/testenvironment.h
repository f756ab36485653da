#pragma once

// What the test command promises about the environment of a suite, checked before it runs: a
// suite meant for fr_FR.UTF-8 that silently ran under C, or a layout suite at a font DPI that
// the platform ignored, would pass without proving anything.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velorin::test {

// The C library's locale is VELORIN_TEST_LOCALE when that is set (the program takes its locale
// from the environment at start, and so must the suite: call setlocale(LC_ALL, "") first).
inline bool localeAsAsked()
{
    const char* asked = std::getenv("VELORIN_TEST_LOCALE");
    if (!asked || !*asked)
        return true;
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    const std::string name = numeric ? numeric : "";
    std::printf("Locale of the C library: %s (decimal point \"%s\")\n", name.c_str(), std::localeconv()->decimal_point);
    if (name == asked)
        return true;
    std::fprintf(stderr, "This suite must run under %s, but the C library runs under %s.\n", asked, name.c_str());
    return false;
}

} // namespace velorin::test
