#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Texts live in the program as UTF-8; the files that users keep are in Windows-1252. A character
// that the code page cannot hold is written as "?", and a malformed UTF-8 byte as well.
std::string toCp1252(std::string_view utf8);
// Every byte is read: the five bytes that Windows-1252 leaves unassigned come back as the C1
// control of the same value.
std::string fromCp1252(std::string_view bytes);

// toCp1252 into the end of out, which keeps what it held: a record is converted straight into the
// bytes that go to its file, without a copy of its own.
void appendCp1252(std::string& out, std::string_view utf8);

} // namespace velorin
