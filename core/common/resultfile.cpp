#include "common/resultfile.h"

#include "common/codepage.h"
#include "common/fileerror.h"
#include "common/systemfile.h"

namespace velorin {

std::optional<std::string> appendRecord(const std::filesystem::path& file, std::string_view record)
{
    std::string bytes;
    bytes.reserve(record.size() + 2);
    appendCp1252(bytes, record);
    bytes += "\r\n";
    SystemFile out;
    if (const std::error_code error = out.open(file, SystemFile::Use::Append))
        return reasonText(error);
    // Written straight to the system, so that a full disk is seen by the write itself and not
    // lost in a late flush.
    if (const std::error_code error = out.write(bytes))
        return reasonText(error);
    if (const std::error_code error = out.close())
        return reasonText(error);
    return std::nullopt;
}

std::string unwritableFileText(const std::filesystem::path& file, std::string_view reason)
{
    std::string text = "Le fichier « " + file.filename().string() + " » n'a pas pu être écrit (";
    text += reason;
    text += ").";
    text += "\r\nDossier : ";
    text += file.parent_path().string();
    text += "\r\nLe résultat reste affiché ; il n'a pas été enregistré.";
    return text;
}

} // namespace velorin
