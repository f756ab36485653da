#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace velorin {

// How a command ended that an exception stopped: the window catches every exception where a
// control's command runs, says so in a box, and goes on working.
enum class CommandFault {
    OutOfMemory, // std::bad_alloc: the computation needed more memory than the system gave
    Error,       // any other exception: a fault of the program, described by its message
};

// The text of that box, naming the command by its control's caption (without its access-key
// mark): "Mémoire insuffisante pour « Recherche de CYCLES  (1.000.000 itérations) » : la commande
// a été interrompue.", or for an error "La commande « … » a été interrompue par une erreur : "
// and the description ("une erreur inattendue" without one); then what is left of the command.
std::string commandFaultText(std::string_view command, CommandFault fault, std::string_view description = {});

// The description of an exception that stopped a command: for a system error (std::system_error,
// std::filesystem::filesystem_error, std::ios_base::failure) its reason in French, as
// reasonText (common/fileerror.h) words it; for any other exception its own message.
std::string faultDescription(const std::exception& error);

} // namespace velorin
