// velorin-cli folders: where the window reads its data files and appends its result files.

#include "commands.h"

#include "common/appfolders.h"
#include "common/fileerror.h"
#include "common/systemfile.h"
#include "output.h"
#include "results.h"

namespace velorin::cli {

int runFolders(const CommandLine&, Results& out)
{
    const AppFolders folders = chooseAppFolders(systemFolderFacts());
    const auto shown = [](const std::filesystem::path& folder) {
        return folder.empty() ? std::string("introuvable") : folder.string();
    };
    if (out.text()) {
        out.out().line("données : " + shown(folders.data));
        out.out().line("résultats : " + shown(folders.results.path));
    } else {
        out.beginRow();
        out.textValue("data_folder", folders.data.string());
        out.textValue("results_folder", folders.results.path.string());
        out.endRow();
    }
    if (folders.results.path.empty()) {
        tellUser("velorin-cli folders : aucun dossier pour les résultats (HOME et XDG_DATA_HOME ne nomment pas de dossier).");
        return 1;
    }
    // Made now as the window's first result would make it, so that the user can look into it.
    if (folders.results.user) {
        if (const std::error_code error = makeUserFolder(folders.results.path)) {
            tellUser("velorin-cli folders : le dossier des résultats " + folders.results.path.string() +
                     " n'a pas pu être créé (" + reasonText(error) + ").");
            return 1;
        }
    }
    return 0;
}

} // namespace velorin::cli
