#include <gtest/gtest.h>

#include <string>

#include "common/codepage.h"

using namespace velorin;

namespace {

TEST(Cp1252, EncodesTheAccentsOfTheRecords)
{
    EXPECT_EQ(toCp1252("extrêmes"), "extr\xEAmes");
    EXPECT_EQ(toCp1252("itérés à ç €"), "it\xE9r\xE9s \xE0 \xE7 \x80");
    EXPECT_EQ(toCp1252("ł"), "?");
    // Runs of ASCII between characters that are converted, and a malformed byte at the very end.
    EXPECT_EQ(toCp1252("(153, 370)\r\nPoints extrêmes: 153€"), "(153, 370)\r\nPoints extr\xEAmes: 153\x80");
    EXPECT_EQ(toCp1252(std::string(70000, '7') + "é" + std::string(3, '1')), std::string(70000, '7') + "\xE9" + "111");
    EXPECT_EQ(toCp1252("12345678é1234567€"), "12345678\xE9" "1234567\x80");
    EXPECT_EQ(toCp1252("12\xC3"), "12?");
    EXPECT_EQ(fromCp1252("extr\xEAmes \x80"), "extrêmes €");
    EXPECT_EQ(fromCp1252(toCp1252("« Œuvre » – ok")), "« Œuvre » – ok");
}

} // namespace
