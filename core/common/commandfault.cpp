#include "common/commandfault.h"

#include <system_error>

#include "common/fileerror.h"
#include "common/texts.h"

namespace velorin {

std::string commandFaultText(std::string_view command, CommandFault fault, std::string_view description)
{
    std::string text;
    if (fault == CommandFault::OutOfMemory) {
        text = "Mémoire insuffisante pour « ";
        text += command;
        text += " » : la commande a été interrompue.";
    } else {
        text = "La commande « ";
        text += command;
        text += " » a été interrompue par une erreur";
        if (description.empty()) {
            text += " inattendue.";
        } else {
            text += " : ";
            text += description;
            text += '.';
        }
    }
    // Results are appended whole or not at all, and the fields keep what the command wrote.
    text += kCrLf;
    text += "Les champs restent tels que la commande les a laissés ; aucun fichier de résultats ne garde "
            "d'enregistrement incomplet.";
    return text;
}

std::string faultDescription(const std::exception& error)
{
    // The message of a system error is the C library's English text.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return reasonText(system->code());
    return error.what();
}

} // namespace velorin
