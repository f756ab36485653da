#pragma once

// -o FILE: the results written whole or not at all.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velorin::cli {

// A file that receives the results in a temporary file of its folder, and replaces the file
// only once they are all written and on the disk (fsync): until then, and on any failure, the
// file stays as it was. The temporary file is removed when the object goes without commit, and
// when SIGINT, SIGTERM or SIGHUP end the program.
class OutputFile {
public:
    // Creates the temporary file; throws OutputFileError with the French reason when it cannot.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }

    // Puts the written bytes in place of the file: the French reason when that fails.
    std::optional<std::string> commit();

    // The message for a write that failed with `error`.
    std::string writeFailure(int error) const;

private:
    std::string failure(std::string_view what, int error) const;

    std::string m_path;   // as given, for the messages
    std::string m_target; // what is replaced: the path, or the file that its symbolic link names
    std::string m_temporary;
    int m_fd = -1;
};

class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velorin::cli
