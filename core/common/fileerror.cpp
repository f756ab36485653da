#include "common/fileerror.h"

#include <cerrno>

namespace velorin {
namespace {

class FileFaultCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "velorin file"; }
    std::string message(int fault) const override
    {
        switch (static_cast<FileFault>(fault)) {
        case FileFault::NotRegularFile:
            return "not a regular file";
        case FileFault::FolderUnknown:
            return "the folder of the program was not found";
        }
        return "unknown file fault";
    }
};

} // namespace

const std::error_category& fileFaultCategory()
{
    static const FileFaultCategory category;
    return category;
}

std::error_code make_error_code(FileFault fault)
{
    return {static_cast<int>(fault), fileFaultCategory()};
}

std::string reasonText(std::error_code error)
{
    if (error == FileFault::NotRegularFile)
        return "ce n'est pas un fichier ordinaire";
    if (error == FileFault::FolderUnknown)
        return "le dossier de l'application est introuvable";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "accès refusé";
    if (error == std::errc::no_such_file_or_directory)
        return "fichier ou dossier introuvable";
    if (error == std::errc::no_space_on_device)
        return "plus de place sur le disque";
    if (error == std::errc::is_a_directory)
        return "c'est un dossier, pas un fichier";
    if (error == std::errc::read_only_file_system)
        return "le disque est en lecture seule";
    if (error == std::errc::not_a_directory)
        return "le chemin ne mène pas à un dossier";
    if (error == std::errc::file_too_large)
        return "le fichier dépasse la taille permise";
#ifdef EDQUOT
    if (error == std::error_condition(EDQUOT, std::generic_category()))
        return "quota de disque dépassé";
#endif
    return "erreur système " + std::to_string(error.value()) + " (" + error.message() + ")";
}

void appendFolderLine(std::string& text, const std::filesystem::path& file, std::string_view label)
{
    if (file.parent_path().empty())
        return;
    text += label;
    text += file.parent_path().string();
}

} // namespace velorin
