#include "common/datafile.h"

#include <algorithm>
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
// hands each to onLine as raw bytes. onByte is called for every byte of a line as it comes;
// either may stop the reading by returning false. Returns false when reading failed or was
// stopped.
template <typename OnByte, typename OnLine>
bool scanLines(const SystemFile& in, OnByte onByte, OnLine onLine, std::optional<std::string>& error)
{
    std::string line;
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
                if (!onByte())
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

// The first block that readLastLine reads back, enough for the last line of every list file.
constexpr std::uintmax_t kBackwardBlock = 64 * 1024;

// The `count` bytes of a file that end at byte `end` (fewer if the file has shrunk).
std::error_code bytesBefore(const SystemFile& in, std::uintmax_t end, std::uintmax_t count, std::string& bytes)
{
    bytes.resize(static_cast<std::size_t>(count));
    std::size_t got = 0;
    const std::error_code error = in.readAt(end - count, bytes, got);
    bytes.resize(got);
    return error;
}

// The raw last line of a file, read from its end, so that a file of any size costs the time of
// its last line only; when that line is longer than maxLineBytes, its last maxLineBytes + 1 bytes.
std::error_code lastLineBytes(const SystemFile& in, std::uintmax_t maxLineBytes, std::string& bytes)
{
    std::uintmax_t size = 0;
    if (const std::error_code error = in.size(size))
        return error;
    // It ends where the file does, less the one line end that closes it (CR LF is always one: a
    // LF right after a CR never ends a line of its own).
    if (const std::error_code error = bytesBefore(in, size, std::min<std::uintmax_t>(size, 2), bytes))
        return error;
    std::uintmax_t end = size;
    if (bytes.ends_with("\r\n"))
        end -= 2;
    else if (bytes.ends_with('\r') || bytes.ends_with('\n'))
        end -= 1;
    // It starts after the line end before it, looked for backwards in blocks that double in
    // size, never further back than one byte more than the longest line kept.
    const std::uintmax_t farthest = maxLineBytes < end ? maxLineBytes + 1 : end;
    std::string line; // the bytes just before `end` that hold no line end
    std::string block;
    while (line.size() < farthest) {
        const std::uintmax_t doubled = std::max<std::uintmax_t>(kBackwardBlock, line.size());
        const std::uintmax_t wanted = std::min<std::uintmax_t>(farthest - line.size(), doubled);
        if (const std::error_code error = bytesBefore(in, end - line.size(), wanted, block))
            return error;
        std::size_t start = block.size();
        while (start > 0 && block[start - 1] != '\r' && block[start - 1] != '\n')
            --start;
        line.insert(0, block, start);
        if (start > 0 || block.size() < wanted)
            break;
    }
    bytes = std::move(line);
    return {};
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
    const bool whole = scanLines(
        in,
        [&] {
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
    std::string bytes;
    if (const std::error_code error = lastLineBytes(in, maxLineBytes, bytes)) {
        result.error = reasonText(error);
    } else if (bytes.size() > maxLineBytes) {
        result.tooLarge = true;
        result.error = "sa dernière ligne est trop longue pour être affichée";
    } else {
        result.line = fromCp1252(bytes);
    }
    return result;
}

std::string unreadableFileText(const std::filesystem::path& file, std::string_view reason)
{
    std::string text = "Le fichier de données « " + file.filename().string() + " » n'a pas pu être lu (";
    text += reason;
    text += ").";
    appendFolderLine(text, file, "\r\nIl doit se trouver dans le dossier de l'application : ");
    return text;
}

std::string tooLargeFileText(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    std::string text = "Le fichier de données « " + file.filename().string() + " » est trop grand pour être affiché (plus de ";
    text += sizeText(maxBytes) + " à montrer).";
    text += "\r\nDossier : ";
    text += file.parent_path().string();
    return text;
}

} // namespace velorin
