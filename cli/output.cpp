#include "output.h"

#include <cerrno>

#include <unistd.h>

#include "common/fileerror.h"

namespace velorin::cli {
namespace {

// Large enough that the 1000-line listing of a big power goes out in a few writes.
constexpr std::size_t kBufferBytes = 1 << 16;

// Writes every byte unless a write fails; returns 0 or the errno of the failure.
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

} // namespace

std::string withLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

void Output::line(std::string_view text)
{
    if (text.find('\r') != std::string_view::npos)
        send(withLf(text));
    else
        send(text);
    send("\n");
}

void Output::send(std::string_view bytes)
{
    if (m_error != 0)
        return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferBytes)
        flush();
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
