/*
 * Reads a descriptor block by block and cuts the bytes into lines, which may span several blocks.
 * next moves m_at through m_block and calls fill once the block is used up; fill overwrites the
 * block, so next copies the start of an unfinished line into line.text beforehand. m_number also
 * counts the blank lines that are skipped, so that a number matches the line's place in the input.
 */
#include "inputlines.h"

#include <cerrno>

#include <unistd.h>

namespace velorin::cli {
namespace {

constexpr std::size_t kBlockBytes = 1 << 16;

} // namespace

bool InputLines::fill()
{
    if (m_ended)
        return false;
    m_block.resize(kBlockBytes);
    for (;;) {
        const ssize_t n = ::read(m_fd, m_block.data(), m_block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : 0;
            // The end is remembered so that later calls read nothing more: on a terminal, another
            // read would wait for new typing.
            m_ended = true;
            m_block.clear();
            m_at = 0;
            return false;
        }
        m_block.resize(static_cast<std::size_t>(n));
        m_at = 0;
        return true;
    }
}

std::optional<InputLines::Line> InputLines::next()
{
    for (;;) {
        Line line{{}, ++m_number, false};
        bool any = false; // a byte or a line end was read
        for (;;) {
            if (m_at == m_block.size() && !fill())
                break;
            any = true;
            const std::size_t end = m_block.find('\n', m_at);
            const std::size_t stop = end == std::string::npos ? m_block.size() : end;
            const std::size_t room = kMostBytes - std::min(kMostBytes, line.text.size());
            const std::size_t take = std::min(stop - m_at, room);
            line.text.append(m_block, m_at, take);
            line.tooLong = line.tooLong || take < stop - m_at;
            m_at = stop;
            if (end != std::string::npos) {
                ++m_at;
                break;
            }
        }
        if (!any)
            return std::nullopt;
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        // A line that is too long is returned even when the start that was kept is blank.
        if (line.tooLong || line.text.find_first_not_of(" \t") != std::string::npos)
            return line;
    }
}

} // namespace velorin::cli
