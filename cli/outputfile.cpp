/*
 * Collects the results in a temporary file beside the target and renames it over the target on
 * commit, so the target holds its old content or the whole new one. The constructor settles
 * target, permissions and temporary file, then arms the cleanup; the caller writes to fd() and
 * ends with commit(). The armed flag and the name are globals shared with the signal handler, so
 * only one object may be live at a time. While the flag is set, the destructor or the handler
 * removes the temporary file.
 */
#include "outputfile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arith/refusal.h"
#include "common/fileerror.h"

namespace velorin::cli {
namespace {

// The temporary file that a signal handler removes: a fixed buffer, as a handler may touch no
// other memory.
char g_temporary[PATH_MAX + 1];
volatile std::sig_atomic_t g_armed = 0;
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporary(int signal)
{
    if (g_armed)
        ::unlink(g_temporary);
    // Raising the signal again under its default action ends the program as the signal alone
    // would, so the parent process sees the real cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string reason(int error)
{
    return reasonText(std::error_code(error, std::generic_category()));
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path)), m_target(m_path)
{
    if (m_path.empty())
        throw OutputFileError("velorin-cli : -o attend un nom de fichier, pas un texte vide.");
    struct stat status {};
    if (::lstat(m_path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        // A link to a file: the file is replaced, and the link stays.
        char* resolved = ::realpath(m_path.c_str(), nullptr);
        if (!resolved)
            throw OutputFileError("velorin-cli : le fichier " + quotedText(m_path)
                                  + " est un lien symbolique vers un fichier qui n'existe pas : il n'est pas suivi.");
        m_target = resolved;
        std::free(resolved);
    }
    // mkostemp creates files with mode 0600, so the final mode is worked out here: that of the
    // file being replaced, or 0666 less the umask for a new one (0644 under 022).
    mode_t mode = 0;
    if (::stat(m_target.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            throw OutputFileError(failure("n'est pas un fichier ordinaire", 0));
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Same folder as the target, since rename cannot cross file systems: "out.txt" gives
    // "./.out.txt.XXXXXX".
    m_temporary = folderOf(m_target) + "/." + nameOf(m_target) + ".XXXXXX";
    if (m_temporary.size() > PATH_MAX)
        throw OutputFileError(failure("ne peut pas être écrit", ENAMETOOLONG));
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw OutputFileError(failure("ne peut pas être écrit : son dossier ne prend pas de nouveau fichier", errno));
    ::fchmod(m_fd, mode);
    // The name is complete before the flag is set, so the handler never unlinks half a name.
    // Nothing from here on throws: the destructor would not run to clean up.
    std::memcpy(g_temporary, m_temporary.c_str(), m_temporary.size() + 1);
    g_armed = 1;
    for (const int signal : kCleanedSignals)
        std::signal(signal, removeTemporary);
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty() && g_armed) {
        g_armed = 0;
        ::unlink(m_temporary.c_str());
    }
}

std::string OutputFile::failure(std::string_view what, int error) const
{
    std::string text = "velorin-cli : le fichier " + quotedText(m_path) + " " + std::string(what);
    if (error != 0)
        text += " (" + reason(error) + ")";
    return text + " ; il est resté tel qu'il était.";
}

std::string OutputFile::writeFailure(int error) const
{
    return failure("n'a pas reçu le résultat", error);
}

std::optional<std::string> OutputFile::commit()
{
    const int fd = m_fd;
    // Cleared first so that the destructor does not close the descriptor again. On each failure
    // below the flag stays set, and the destructor removes the temporary file.
    m_fd = -1;
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failure("n'a pas reçu le résultat", error);
    }
    if (::close(fd) != 0)
        return failure("n'a pas reçu le résultat", errno);
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return failure("n'a pas pu être remplacé", errno);
    g_armed = 0;
    // The new name is on the disk once the folder is.
    if (const int folder = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // A folder that could not be synced is not reported: the file has already been replaced.
    return std::nullopt;
}

} // namespace velorin::cli
