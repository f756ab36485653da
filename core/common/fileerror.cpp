/*
 * Puts the failures of file operations into French for the user. Faults that errno has no value
 * for get an error category of their own, so they travel in a std::error_code like the system's
 * errors. reasonText recognises those faults first, then goes by category and asks
 * detail::errnoText about errno values. A code without a wording still gives a text with its
 * number. appendFolderLine completes such messages with the file's folder.
 */
#include "common/fileerror.h"

#include <cerrno>

namespace velorin {
namespace {

class FileFaultCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "velorin file"; }
    std::string message(int fault) const override
    {
        // There is no default, so a compiler can warn when a new fault has no case here; the
        // return after the switch serves numbers that match no fault.
        switch (static_cast<FileFault>(fault)) {
        case FileFault::NotRegularFile:
            return "not a regular file";
        case FileFault::FolderUnknown:
            return "the folder of the program was not found";
        case FileFault::DanglingLink:
            return "a symbolic link to a file that does not exist";
        }
        return "unknown file fault";
    }
};

} // namespace

const std::error_category& fileFaultCategory()
{
    // Error categories are compared by address, so a single object must serve every code: with a
    // second one, equal faults would compare as different.
    static const FileFaultCategory category;
    return category;
}

std::error_code make_error_code(FileFault fault)
{
    // The category travels with the number, which keeps a fault from being taken for the errno of
    // the same value.
    return {static_cast<int>(fault), fileFaultCategory()};
}

// The code must be a failure: success is not singled out and would read "erreur système 0". A new
// FileFault needs its own test here, or the user sees only its number.
std::string reasonText(std::error_code error)
{
    if (error == FileFault::NotRegularFile)
        return "ce n'est pas un fichier ordinaire";
    if (error == FileFault::FolderUnknown)
        return "le dossier de l'application est introuvable";
    if (error == FileFault::DanglingLink)
        return "c'est un lien symbolique vers un fichier qui n'existe pas";
    // Linux's system category is its errno values, as the generic one.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        // A null answer falls through to the numbered text at the end: EDOM, 33 on Linux, gives
        // "erreur système 33".
        if (const char* text = detail::errnoText(error.value()))
            return text;
    } else if (error.category() == std::iostream_category()) {
        return "erreur de lecture ou d'écriture d'un flux";
    }
    return "erreur système " + std::to_string(error.value());
}

// The texts are literals, which the caller must not free; null means that the value has no
// wording. Two labels of equal value do not compile, which matters for the errno names that share
// one on some systems.
const char* detail::errnoText(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
        return "accès refusé";
    case ENOENT:
        return "fichier ou dossier introuvable";
    case ENOSPC:
        return "plus de place sur le disque";
    case EISDIR:
        return "c'est un dossier, pas un fichier";
    case EROFS:
        return "le disque est en lecture seule";
    case ENOTDIR:
        return "le chemin ne mène pas à un dossier";
    case EFBIG:
        return "le fichier dépasse la taille permise";
#ifdef EDQUOT
    // Not every platform defines this value.
    case EDQUOT:
        return "quota de disque dépassé";
#endif
    case EBADF:
        return "descripteur de fichier fermé ou non valide";
    case EIO:
        return "erreur d'entrée-sortie du disque ou du périphérique";
    case EPIPE:
        return "le programme qui lisait la sortie l'a fermée";
    case EMFILE:
        return "trop de fichiers ouverts par le programme";
    case ENFILE:
        return "trop de fichiers ouverts sur le système";
    case EEXIST:
        return "le fichier existe déjà";
    case ELOOP:
        return "trop de liens symboliques à suivre";
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case EAGAIN:
        return "ressource momentanément indisponible";
    case ENOMEM:
        return "mémoire insuffisante";
    case EINTR:
        return "opération interrompue par un signal";
    case EXDEV:
        return "le fichier et sa destination sont sur deux disques différents";
    case EBUSY:
        return "le fichier ou le périphérique est occupé";
    case ETXTBSY:
        return "le fichier est un programme en cours d'exécution";
    case ENXIO:
        return "le périphérique est absent";
    case ENODEV:
        return "le périphérique ne permet pas cette opération";
    case ESPIPE:
        return "le fichier ne se lit que dans l'ordre (un tube)";
    case EINVAL:
        return "opération refusée par le système pour ce fichier";
    case EOVERFLOW:
        return "le fichier est trop grand pour être lu";
    case ENOLCK:
        return "le système n'a plus de verrou de fichier disponible";
    case ENOTEMPTY:
        return "le dossier n'est pas vide";
    case EMLINK:
        return "trop de liens vers le fichier";
    case ENOSYS:
    // On Linux ENOTSUP equals EOPNOTSUPP, so it is answered here too and cannot have a case of its
    // own.
    case EOPNOTSUPP:
        return "opération non prise en charge par le système de fichiers";
    case ECONNRESET:
        return "la connexion a été coupée par l'autre bout";
    case ETIMEDOUT:
        return "le délai d'attente est dépassé";
    case ESTALE:
        return "le fichier réseau n'est plus valable";
    case EDEADLK:
        return "le verrou du fichier provoquerait un interblocage";
#if EWOULDBLOCK != EAGAIN
    // Linux gives EWOULDBLOCK the value of EAGAIN, and this case would then be a duplicate label.
    case EWOULDBLOCK:
        return "ressource momentanément indisponible";
#endif
    default:
        return nullptr;
    }
}

void appendFolderLine(std::string& text, const std::filesystem::path& file, std::string_view label)
{
    // A bare file name has no folder to show, so the label is left out as well: "/data/a.txt" adds
    // the label and "/data", "a.txt" adds nothing. Any line break before the folder must come from
    // the label.
    if (file.parent_path().empty())
        return;
    text += label;
    text += file.parent_path().string();
}

} // namespace velorin
