// The French reasons of failed file, stream and system operations.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <ios>
#include <stdexcept>
#include <string>
#include <system_error>

#include <locale.h>
#include <string.h>

#include "common/commandfault.h"
#include "common/fileerror.h"

using namespace velorin;

namespace {

TEST(ReasonText, WordsEveryErrorOfFilesAndStreamsInFrench)
{
    // EACCES and EPERM share one text. The last two rows have no text of their own and fall back
    // to the number, the real EHWPOISON just like the made-up 9999.
    const struct {
        int error;
        std::string text;
    } cases[] = {
        {EBADF, "descripteur de fichier fermé ou non valide"},
        {ENOSPC, "plus de place sur le disque"},
        {EACCES, "accès refusé"},
        {EPERM, "accès refusé"},
        {EROFS, "le disque est en lecture seule"},
        {EIO, "erreur d'entrée-sortie du disque ou du périphérique"},
        {EPIPE, "le programme qui lisait la sortie l'a fermée"},
        {EMFILE, "trop de fichiers ouverts par le programme"},
        {ENFILE, "trop de fichiers ouverts sur le système"},
        {ENOENT, "fichier ou dossier introuvable"},
        {EISDIR, "c'est un dossier, pas un fichier"},
        {ELOOP, "trop de liens symboliques à suivre"},
        {EAGAIN, "ressource momentanément indisponible"},
        {ENOMEM, "mémoire insuffisante"},
        {EDQUOT, "quota de disque dépassé"},
        {9999, "erreur système 9999"},
        {EHWPOISON, "erreur système " + std::to_string(EHWPOISON)},
    };
    for (const auto& c : cases) {
        // On Linux both categories carry errno values yet compare unequal, so each has to be
        // recognised.
        EXPECT_EQ(reasonText({c.error, std::generic_category()}), c.text) << c.error;
        EXPECT_EQ(reasonText({c.error, std::system_category()}), c.text) << c.error;
    }
    EXPECT_EQ(reasonText(FileFault::DanglingLink), "c'est un lien symbolique vers un fichier qui n'existe pas");
}

// Every errno value of the C library has a French text or "erreur système N": none comes out in
// the library's English, whatever the locale.
TEST(ReasonText, NeverGivesTheLibrarysEnglish)
{
    // A separate locale object keeps strerror_l in English even when the process itself runs under
    // a French locale.
    const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(english, locale_t{});
    // Linux's usual numbering ends at 133, EHWPOISON, and has gaps such as 41, which the loop
    // passes through too.
    for (int error = 1; error < 134; ++error) {
        const std::string text = reasonText({error, std::generic_category()});
        const std::string library = ::strerror_l(error, english);
        // A search rather than a comparison also catches the English inside a longer text.
        EXPECT_EQ(text.find(library), std::string::npos) << error << ": " << text;
        EXPECT_TRUE(detail::errnoText(error) || text == "erreur système " + std::to_string(error)) << error;
    }
    ::freelocale(english);
}

TEST(FaultDescription, SaysASystemErrorInFrenchAndKeepsOtherMessages)
{
    // what() would put "pthread_create" before the library's own words; the expected text comes
    // from the error code alone.
    EXPECT_EQ(faultDescription(std::system_error(EAGAIN, std::generic_category(), "pthread_create")),
              "ressource momentanément indisponible");
    EXPECT_EQ(faultDescription(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::no_space_on_device))),
              "plus de place sur le disque");
    // A stream failure is a system_error too, but its default code is 1 in the iostream category:
    // taken for an errno, it would read as EPERM, "accès refusé".
    EXPECT_EQ(faultDescription(std::ios_base::failure("flux")), "erreur de lecture ou d'écriture d'un flux");
    // With no error code to translate, the message passes through unchanged.
    EXPECT_EQ(faultDescription(std::runtime_error("horloge arrêtée")), "horloge arrêtée");
}

} // namespace
