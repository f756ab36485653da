#include "common/resultfile.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/codepage.h"
#include "common/fileerror.h"
#include "common/systemfile.h"
#include "common/texts.h"
#include "common/utf8.h"

namespace velorin {
namespace {

// A record of tens of megabytes is converted and goes to the system in pieces of this size, so
// that its bytes in the file's code page are never all in memory at once.
constexpr std::size_t kWriteChunk = 256 * 1024;

AppendFailure failure(std::error_code error)
{
    return {reasonText(error)};
}

// Sets whole when the file is empty or ends with CR LF, the end of a whole record.
std::error_code endsWhole(const SystemFile& file, std::uintmax_t size, bool& whole)
{
    whole = true;
    if (size == 0)
        return {};
    std::array<char, 2> tail{};
    const std::size_t wanted = size < 2 ? 1 : 2;
    std::size_t got = 0;
    const std::error_code error = file.readAt(size - wanted, std::span(tail.data(), wanted), got);
    whole = got == 2 && std::string_view(tail.data(), 2) == kCrLf;
    return error;
}

// Writes bytes at the end of a file that held `before` bytes; when that fails, cuts off what
// reached the file.
std::optional<AppendFailure> writeOrCut(SystemFile& file, std::string_view bytes, std::uintmax_t before)
{
    const std::error_code error = file.write(bytes);
    if (!error)
        return std::nullopt;
    AppendFailure failed = failure(error);
    std::uintmax_t now = 0;
    std::error_code cut = file.size(now);
    if (!cut && now == before)
        return failed;
    failed.partWritten = true;
    if (!cut)
        cut = file.truncate(before);
    if (cut)
        failed.cutFailure = reasonText(cut);
    return failed;
}

} // namespace

std::optional<AppendFailure> appendRecord(const std::filesystem::path& file, std::string_view record)
{
    return detail::appendRecord(file, record, &appendCp1252, kWriteChunk);
}

std::optional<AppendFailure> detail::appendRecord(const std::filesystem::path& file, std::string_view record,
                                                  const PieceConversion& convert, std::size_t pieceBytes)
{
    SystemFile out;
    if (const std::error_code error = out.open(file, SystemFile::Use::Append))
        return failure(error);
    if (const std::error_code error = out.lock())
        return failure(error);
    std::uintmax_t before = 0;
    if (const std::error_code error = out.size(before))
        return failure(error);
    bool whole = true;
    if (const std::error_code error = endsWhole(out, before, whole))
        return failure(error);

    // Written straight to the system, so that a full disk is seen by the write itself and not
    // lost in a late flush. The line end before a torn record goes with the first piece, the
    // record's own with the last, so that an empty record is written too.
    std::string bytes;
    bytes.reserve(std::min(record.size(), pieceBytes) + 2 * kCrLf.size());
    bool written = false;
    try {
        std::size_t from = 0;
        do {
            const std::size_t end = pieceEnd(record, from, pieceBytes);
            bytes.clear();
            if (from == 0 && !whole)
                bytes += kCrLf;
            convert(bytes, record.substr(from, end - from));
            if (end == record.size())
                bytes += kCrLf;
            written = true;
            if (auto failed = writeOrCut(out, bytes, before))
                return failed;
            from = end;
        } while (from < record.size());
    } catch (...) {
        // Whatever reached the file is cut off, as after a failed write, while the lock is held.
        if (written)
            out.truncate(before);
        throw;
    }
    if (const std::error_code closing = out.close())
        return failure(closing);
    return std::nullopt;
}

std::string unwritableFileText(const std::filesystem::path& file, const AppendFailure& failure)
{
    std::string text = "Le fichier « " + file.filename().string() + " » n'a pas pu être écrit (";
    text += failure.reason;
    text += ").";
    appendFolderLine(text, file, "\r\nDossier : ");
    text += "\r\nLe résultat reste affiché ; il n'a pas été enregistré.";
    if (failure.partWritten && !failure.cutFailure) {
        text += "\r\nLa partie déjà écrite a été retirée : le fichier est resté tel qu'il était.";
    } else if (failure.partWritten) {
        text += "\r\nLa partie déjà écrite n'a pas pu être retirée (";
        text += *failure.cutFailure;
        text += ") : le prochain résultat commencera sur une nouvelle ligne.";
    }
    return text;
}

} // namespace velorin
