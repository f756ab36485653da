#include "output.h"

#include <cerrno>

#include <unistd.h>

#include "common/fileerror.h"

namespace velorin::cli {
namespace {

// Large enough that the 1000-line listing of a big power goes out in a few writes.
constexpr std::size_t kBufferBytes = 1 << 16;

// Calls take with the pieces of text that lie between its CR LF, each but the last followed by
// the LF of its CR LF.
template <typename Take>
void forEachPieceWithLf(std::string_view text, Take&& take)
{
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string_view::npos; crlf = text.find("\r\n")) {
        take(text.substr(0, crlf));
        text.remove_prefix(crlf + 1);
    }
    take(text);
}

// text with each CR LF replaced by LF: the window's texts as a shell prints them.
std::string withLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    forEachPieceWithLf(text, [&](std::string_view piece) { out.append(piece); });
    return out;
}

} // namespace

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void Output::line(std::string_view text)
{
    this->text(text);
    send("\n");
}

void Output::text(std::string_view text)
{
    // The pieces go out as they are: a record of many megabytes is not copied first.
    forEachPieceWithLf(text, [&](std::string_view piece) { send(piece); });
}

void Output::send(std::string_view bytes)
{
    if (m_error != 0 || m_fd < 0)
        return;
    if (m_buffer.size() + bytes.size() < kBufferBytes) {
        m_buffer.append(bytes);
        return;
    }
    // What fills the buffer goes out with it; what would fill it alone goes out directly.
    if (bytes.size() < kBufferBytes) {
        m_buffer.append(bytes);
        flush();
    } else if (flush()) {
        m_error = writeAll(m_fd, bytes);
    }
}

bool Output::flush()
{
    if (m_error == 0 && !m_buffer.empty())
        m_error = writeAll(m_fd, m_buffer);
    m_buffer.clear();
    return m_error == 0;
}

void tellUser(std::string_view message)
{
    const std::string line = withLf(message) + "\n";
    (void)writeAll(STDERR_FILENO, line);
}

std::string unwritableOutputText(int error)
{
    if (error == EPIPE)
        return "velorin-cli : la sortie standard a été fermée avant la fin du résultat.";
    return "velorin-cli : le résultat n'a pas pu être écrit sur la sortie standard (" + reasonText(std::error_code(error, std::generic_category())) + ").";
}

} // namespace velorin::cli
