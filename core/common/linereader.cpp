#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/fileerror.h"
#include "common/textfile.h"

namespace velorin {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a data file for reading, or says why not. A pipe or a device named like a data file
// would block the window or never end, so only an ordinary file (or a link to one) is opened.
File openDataFile(const std::filesystem::path& file, std::optional<std::string>& error)
{
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        error = detail::reasonText(EISDIR);
        return nullptr;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "ce n'est pas un fichier ordinaire";
        return nullptr;
    }
    errno = 0;
    File handle(std::fopen(file.c_str(), "rb"));
    if (!handle)
        error = detail::reasonText(errno ? errno : ENOENT);
    return handle;
}

// Cuts the bytes of a file into lines (CR LF, LF or a lone CR; the last line need not end) and
// hands each to onLine as raw bytes. onByte sees every byte of a line as it comes; either may
// stop the reading by returning false. Returns false when reading failed or was stopped.
template <typename OnByte, typename OnLine>
bool scanLines(std::FILE* raw, std::string& line, OnByte onByte, OnLine onLine, std::optional<std::string>& error)
{
    bool pendingCr = false;
    bool open = false; // a line has started and not yet ended
    std::array<char, 65536> buffer{};
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), raw);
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
    if (std::ferror(raw)) {
        error = detail::reasonText(errno ? errno : EIO);
        return false;
    }
    return !open || onLine(line);
}

} // namespace

TextLines readLines(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    TextLines result;
    File handle = openDataFile(file, result.error);
    if (!handle)
        return result;
    std::uintmax_t bytes = 0;
    std::string line;
    const bool whole = scanLines(
        handle.get(), line,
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
    File handle = openDataFile(file, result.error);
    if (!handle)
        return result;
    std::string last;
    std::string line;
    bool longLine = false; // the line being read is already too long to be kept
    const bool whole = scanLines(
        handle.get(), line,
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

} // namespace velorin
