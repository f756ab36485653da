#include "common/datafile.h"

#include <array>

#include "common/codepage.h"
#include "common/fileerror.h"
#include "common/systemfile.h"

namespace velorin {
namespace {

SystemFile openDataFile(const std::filesystem::path& file, std::optional<std::string>& error)
{
    SystemFile in;
    if (const std::error_code failure = in.open(file, SystemFile::Use::Read))
        error = reasonText(failure);
    return in;
}

// Cuts the bytes of a file into lines (CR LF, LF or a lone CR; the last line need not end) and
// hands each to onLine as raw bytes. onByte sees every byte of a line as it comes; either may
// stop the reading by returning false. Returns false when reading failed or was stopped.
template <typename OnByte, typename OnLine>
bool scanLines(const SystemFile& in, std::string& line, OnByte onByte, OnLine onLine, std::optional<std::string>& error)
{
    bool pendingCr = false;
    bool open = false; // a line has started and not yet ended
    std::array<char, 65536> buffer{};
    for (std::uintmax_t offset = 0;;) {
        std::size_t got = 0;
        if (const std::error_code failure = in.readAt(offset, buffer, got)) {
            error = reasonText(failure);
            return false;
        }
        offset += got;
        for (std::size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                if (!onLine(line))
                    return false;
                line.clear();
                open = false;
                pendingCr = (c == '\r');
            } else {
                if (!onByte(line.size()))
                    return false;
                line += c;
                open = true;
            }
        }
        if (got < buffer.size())
            break;
    }
    return !open || onLine(line);
}

std::string fileName(const std::filesystem::path& file)
{
    return file.filename().string();
}

// "16 Mo" for the program's limit; the smaller limits of tests in kilobytes or bytes, exactly.
std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kKilo = 1024;
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0)
        return std::to_string(bytes / (kKilo * kKilo)) + " Mo";
    if (bytes >= kKilo && bytes % kKilo == 0)
        return std::to_string(bytes / kKilo) + " Ko";
    return std::to_string(bytes) + " octets";
}

} // namespace

TextLines readLines(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    TextLines result;
    const SystemFile in = openDataFile(file, result.error);
    if (result.error)
        return result;
    std::uintmax_t bytes = 0;
    std::string line;
    const bool whole = scanLines(
        in, line,
        [&](std::size_t) {
            result.tooLarge = ++bytes > maxBytes;
            return !result.tooLarge;
        },
        [&](const std::string& done) {
            bytes += 2; // the CR LF it is shown with
            result.tooLarge = bytes > maxBytes;
            result.lines.push_back(fromCp1252(done));
            return !result.tooLarge;
        },
        result.error);
    if (!whole) {
        result.lines.clear();
        if (result.tooLarge)
            result.error = "trop grand pour être affiché";
    }
    return result;
}

LastLine readLastLine(const std::filesystem::path& file, std::uintmax_t maxLineBytes)
{
    LastLine result;
    const SystemFile in = openDataFile(file, result.error);
    if (result.error)
        return result;
    std::string last;
    std::string line;
    bool longLine = false; // the line being read is already too long to be kept
    const bool whole = scanLines(
        in, line,
        [&](std::size_t length) {
            // A long line is not kept, only counted: a later short line may still be the last.
            if (length >= maxLineBytes) {
                longLine = true;
                line.clear();
            }
            return true;
        },
        [&](const std::string& done) {
            result.tooLarge = longLine;
            longLine = false;
            if (!result.tooLarge)
                last = done;
            return true;
        },
        result.error);
    if (!whole)
        return result;
    if (result.tooLarge)
        result.error = "sa dernière ligne est trop longue pour être affichée";
    else
        result.line = fromCp1252(last);
    return result;
}

std::string unreadableFileText(const std::filesystem::path& file, std::string_view reason)
{
    std::string text = "Le fichier de données « " + fileName(file) + " » n'a pas pu être lu (";
    text += reason;
    text += ").\r\nIl doit se trouver dans le dossier de l'application : ";
    text += file.parent_path().string();
    return text;
}

std::string tooLargeFileText(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    std::string text = "Le fichier de données « " + fileName(file) + " » est trop grand pour être affiché (plus de ";
    text += sizeText(maxBytes) + " à montrer).";
    text += "\r\nDossier : ";
    text += file.parent_path().string();
    return text;
}

} // namespace velorin
