// The core tests' main. The C library's locale comes from the environment, as in the program
// (Qt sets it at start), so that the suite runs under a French locale as well as under C.
#include <gtest/gtest.h>

#include <clocale>

#include "testenvironment.h"

int main(int argc, char* argv[])
{
    std::setlocale(LC_ALL, "");
    if (!velorin::test::localeAsAsked())
        return 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
