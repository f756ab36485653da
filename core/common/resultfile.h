#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Why a record could not be appended, and what became of the file.
struct AppendFailure {
    std::string reason;       // in French, as the messages quote it between parentheses
    bool partWritten = false; // part of the record had reached the file when writing failed
    // When that part could not be cut off again, why; the file then ends inside the record.
    std::optional<std::string> cutFailure = std::nullopt;

    bool operator==(const AppendFailure&) const = default;
};

// Appends one record, in Windows-1252 and followed by CR LF, to a result file, creating it when
// missing, and closes it again. Only a regular file is written (or a link to one); anything else
// is refused before a byte is written, without waiting. Records are only ever added: what the
// file held stays byte for byte, and the new record is whole or absent:
// - a write that fails part-way is cut off again, back to the file's size before the append, and
//   so is one that an exception stops (the record is converted and written piece by piece, and
//   converting a piece needs memory): the exception then goes on to the caller;
// - a file that does not end with CR LF (its last record torn by a crash) gets one before the
//   record, so that the record starts a line of its own;
// - the look at the file's end, the write and the cut happen under the file's exclusive lock,
//   so that appends of two windows to one file never mix and one never cuts off the other's.
// Returns nothing when the record was written.
std::optional<AppendFailure> appendRecord(const std::filesystem::path& file, std::string_view record);

namespace detail {

// appendRecord with the conversion of each piece of at most pieceBytes bytes of the record (cut
// between characters) given: appendCp1252 for the program, one that throws part-way for tests.
using PieceConversion = std::function<void(std::string& out, std::string_view utf8)>;
std::optional<AppendFailure> appendRecord(const std::filesystem::path& file, std::string_view record,
                                          const PieceConversion& convert, std::size_t pieceBytes);

} // namespace detail

// The message that tells the user a result file could not be written, why, and what it holds now.
std::string unwritableFileText(const std::filesystem::path& file, const AppendFailure& failure);

} // namespace velorin
