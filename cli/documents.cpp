// velorin-cli-documents: writes the manual page (man) or the bash completion (bash) of
// velorin-cli on standard output, for the build.

#include <cstdio>
#include <string_view>

#include "manualpage.h"

int main(int argc, char** argv)
{
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what != "man" && what != "bash") {
        std::fputs("usage: velorin-cli-documents man|bash\n", stderr);
        return 2;
    }
    const std::string text = what == "man" ? velorin::cli::manualPage() : velorin::cli::bashCompletion();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
