// The application folder as the program finds it: from the path of its own executable, whatever
// bytes the folder's name holds; and when it cannot be found, no file is read or written anywhere.

#include <QDir>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

#include "boxanswerer.h"
#include "common/systemfile.h"
#include "selvane.h"
#include "windowtest.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInItsOwnFolder = "--in-its-own-folder";

// What the program does on its start, then three commands that write and read the files of its
// folder; run by a copy of this test program put in the folder under test. Fails when any box
// speaks of a file that could not be written or read.
int runInItsOwnFolder()
{
    Selvane window(velorin::executableFolder());
    window.show();
    BoxAnswerer boxes;
    button(window, "Command3")->click();
    boxes.queue({QStringLiteral("Oui")});
    button(window, "Command5")->click();
    button(window, "Command13")->click();
    bool fine = boxes.failure().isEmpty() && boxes.shown().size() == 6;
    for (const auto& box : boxes.shown()) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text.left(200)));
        fine = fine && !box.text.contains(QStringLiteral("n'a pas pu"));
    }
    return fine ? 0 : 1;
}

} // namespace

class AppFolderTest : public QObject {
    Q_OBJECT

private slots:
    // "résultats" in Latin-1 and a byte 0xFF: a name that is not UTF-8, which Qt gives back as an
    // empty application folder. A copy of this program in it, started from another working
    // directory, writes and reads its files there and nowhere else.
    void aFolderNameThatIsNotUtf8()
    {
        QTemporaryDir root;
        const fs::path top = root.path().toStdString();
        const fs::path folder = top / "r\xE9sultats \xFF";
        const fs::path elsewhere = top / "ailleurs";
        fs::create_directory(folder);
        // QTemporaryDir names its files through QString, which cannot hold this folder's name.
        const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(&folder, [](const fs::path* f) { fs::remove_all(*f); });
        fs::create_directory(elsewhere);
        const fs::path copy = folder / "velorin";
        fs::copy_file(fs::read_symlink("/proc/self/exe"), copy);
        const fs::path data = QCoreApplication::applicationDirPath().toStdString();
        for (const char* name : {"Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt"})
            fs::copy_file(data / name, folder / name);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::chdir(elsewhere.c_str()) == 0)
                ::execl(copy.c_str(), copy.c_str(), kInItsOwnFolder.data(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        {
            const FreezeGuard guard("the copy of the program in a folder that is not UTF-8", std::chrono::seconds(120));
            QCOMPARE(::waitpid(child, &status, 0), child);
        }
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        QVERIFY(fs::is_empty(elsewhere));
        const auto bytes = [](const fs::path& file) {
            std::ifstream in(file, std::ios::binary);
            return QByteArray::fromStdString({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        };
        QCOMPARE(bytes(folder / "selvane.txt"), QByteArray(" Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n"
                                                           "(153)\r\nPoints extr\xEAmes du cycle: 153, 153 nombre de chiffres maximum: 3\r\n"));
        QVERIFY(bytes(folder / "pfixe.txt").startsWith("Ordre 3, points fixes:\r\n370, \r\n"));
    }

    // The folder could not be found (the path stays empty): every command that needs a file says
    // so in a box, and nothing is read from or written to the working directory.
    void aFolderThatCannotBeFound_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("said");
        const QString written = QStringLiteral(" n'a pas pu être écrit (le dossier de l'application est introuvable).\r\n"
                                               "Le résultat reste affiché ; il n'a pas été enregistré.");
        const QString read = QStringLiteral(" n'a pas pu être lu (le dossier de l'application est introuvable).");
        QTest::newRow("Command3") << "Command3" << QStringList() << "Le fichier « selvane.txt »" + written;
        QTest::newRow("Command4") << "Command4" << QStringList() << "Le fichier « cycle.txt »" + written;
        QTest::newRow("Command5") << "Command5" << QStringList{QStringLiteral("Oui")} << "Le fichier « pfixe.txt »" + written;
        QTest::newRow("Command12") << "Command12" << QStringList() << "Le fichier de données « amstrong.txt »" + read;
        QTest::newRow("Command13") << "Command13" << QStringList() << "Le fichier de données « Listenbre2.txt »" + read;
    }
    void aFolderThatCannotBeFound()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(QString, said);
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        Selvane window{fs::path()};
        window.show();
        BoxAnswerer boxes;
        boxes.queue(answers);
        button(window, qPrintable(command))->click();
        QDir::setCurrent(before);
        QVERIFY(boxes.failure().isEmpty());
        QStringList texts;
        for (const auto& box : boxes.shown())
            texts << box.text;
        QVERIFY2(texts.contains(said), qPrintable(texts.join(QStringLiteral("\n--\n"))));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QVERIFY(window.isVisible());
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    if (argc == 2 && argv[1] == kInItsOwnFolder)
        return runInItsOwnFolder();
    if (!velorin::test::localeAsAsked() || !fontDpiAsAsked())
        return 1;
    AppFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_appfolder.moc"
