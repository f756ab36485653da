#pragma once

#include <string>
#include <string_view>

namespace velorin::cli {

// Standard output through a buffer of its own, written with write(2): a write that fails (a
// closed pipe, a full disk) is seen with its reason, instead of ending the program on SIGPIPE or
// being lost in a late flush of stdio. After the first failure nothing more is written.
class Output {
public:
    // fd < 0 takes everything and writes nothing.
    explicit Output(int fd) : m_fd(fd) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Writes text and LF, each CR LF of text written as LF.
    void line(std::string_view text);
    // Writes text, each CR LF of it as LF, and nothing after it: a line given in pieces, none of
    // which ends between a CR and its LF.
    void text(std::string_view text);
    // Writes the bytes as they are.
    void write(std::string_view bytes) { send(bytes); }
    // Sends what the buffer holds; false once a write has failed.
    bool flush();
    // The errno of the failed write, 0 while none failed.
    int error() const { return m_error; }

private:
    void send(std::string_view bytes);

    int m_fd;
    std::string m_buffer;
    int m_error = 0;
};

// Writes every byte to fd unless a write fails (a write cut short by a signal goes on); returns
// 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes);

// One message line on standard error, CR LF written as LF. A failure is ignored: there is
// nowhere left to report it.
void tellUser(std::string_view message);

// The line that says standard output could not be written, for the errno of the failure.
std::string unwritableOutputText(int error);

} // namespace velorin::cli
