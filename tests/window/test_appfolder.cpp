// The application folder as the program finds it: from the path of its own executable, whatever
// bytes the folder's name holds; and when it cannot be found, no file is read or written anywhere.
// Where the files go when that folder is not the program's to write in: the data files from the
// installed data folder, the results in the user's data folder, which every box names.

#include <QDir>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "boxanswerer.h"
#include "common/appfolders.h"
#include "common/systemfile.h"
#include "reference/helptexts.h"
#include "selvane.h"
#include "windowtest.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInItsOwnFolder = "--in-its-own-folder";

// What the program does on its start (its folders as it chooses them), then three commands that write and read the files of its
// folder; run by a copy of this test program put in the folder under test. Fails when any box
// speaks of a file that could not be written or read.
int runInItsOwnFolder()
{
    Selvane window(velorin::chooseAppFolders(velorin::systemFolderFacts()));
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

const QByteArray kSyracuseRecord = " Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n"
                                   "(153)\r\nPoints extr\xEAmes du cycle: 153, 153 nombre de chiffres maximum: 3\r\n";

QByteArray bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

void copyDataFiles(const fs::path& to)
{
    fs::create_directories(to);
    const fs::path built = QCoreApplication::applicationDirPath().toStdString();
    for (const std::string_view name : velorin::kDataFileNames)
        fs::copy_file(built / name, to / name);
}

unsigned modeOf(const fs::path& folder)
{
    return static_cast<unsigned>(fs::status(folder).permissions() & fs::perms::all);
}

// Starts the copy of this program at program in a folder of its own, with the environment
// variables given (an empty value unsets one), and waits for it.
int runCopy(const fs::path& program, const fs::path& workingFolder, const std::vector<std::pair<const char*, std::string>>& environment)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        for (const auto& [name, value] : environment)
            value.empty() ? ::unsetenv(name) : ::setenv(name, value.c_str(), 1);
        if (::chdir(workingFolder.c_str()) == 0)
            ::execl(program.c_str(), program.c_str(), kInItsOwnFolder.data(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const FreezeGuard guard("a copy of the program", std::chrono::seconds(120));
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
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
        // Every data file: a folder that lacks one is not where the program's data lie.
        copyDataFiles(folder);

        // The user's folders point elsewhere too: a program that took its folder for an installed
        // one would write there, never into the home of whoever runs the tests.
        QCOMPARE(runCopy(copy, elsewhere, {{"XDG_DATA_HOME", elsewhere.string()}, {"HOME", elsewhere.string()}}), 0);

        QVERIFY(fs::is_empty(elsewhere));
        QCOMPARE(bytes(folder / "selvane.txt"), kSyracuseRecord);
        QVERIFY(bytes(folder / "pfixe.txt").startsWith("Ordre 3, points fixes:\r\n370, \r\n"));
    }

    // The folders as the program chooses them, over a machine laid out under a temporary root:
    // the executable's folder usr/bin, the data beside it or in usr/share/velorin, the folder
    // writable or not (as the system would answer: root writes everywhere), XDG_DATA_HOME set,
    // unset (HOME is root/home) or under a regular file. Three commands that write or read
    // files, and the Principe box, which names the result files.
    void whereTheFilesGo_data()
    {
        QTest::addColumn<QString>("data");       // where the data files are
        QTest::addColumn<bool>("writable");      // usr/bin
        QTest::addColumn<QString>("xdg");        // XDG_DATA_HOME, empty when unset
        QTest::addColumn<QString>("results");    // where the results go
        QTest::addColumn<bool>("made");          // the result folder cannot be made
        QTest::newRow("data beside, writable: all in the program's folder") << "usr/bin" << true << "xdg" << "usr/bin" << false;
        QTest::newRow("data beside, read-only") << "usr/bin" << false << "xdg" << "xdg/Velorin" << false;
        QTest::newRow("data in usr/share/velorin, XDG_DATA_HOME set") << "usr/share/velorin" << true << "xdg" << "xdg/Velorin" << false;
        QTest::newRow("data in usr/share/velorin, XDG_DATA_HOME unset")
            << "usr/share/velorin" << true << "" << "home/.local/share/Velorin" << false;
        QTest::newRow("a user's folder that cannot be made") << "usr/share/velorin" << false << "fichier/share" << "fichier/share/Velorin" << true;
    }
    void whereTheFilesGo()
    {
        QFETCH(QString, data);
        QFETCH(bool, writable);
        QFETCH(QString, xdg);
        QFETCH(QString, results);
        QFETCH(bool, made);
        QTemporaryDir temporary;
        const fs::path root = temporary.path().toStdString();
        const fs::path bin = root / "usr" / "bin";
        fs::create_directories(bin);
        copyDataFiles(root / data.toStdString());
        std::ofstream(root / "fichier") << "un fichier, pas un dossier";
        velorin::FolderFacts facts = velorin::systemFolderFacts();
        facts.executableFolder = bin;
        facts.xdgDataHome = xdg.isEmpty() ? std::nullopt : std::optional<std::string>((root / xdg.toStdString()).string());
        facts.home = (root / "home").string();
        facts.writableFolder = [&](const fs::path& folder) { return folder != bin || writable; };
        const fs::path resultFolder = root / results.toStdString();

        Selvane window(velorin::chooseAppFolders(facts));
        window.show();
        BoxAnswerer boxes;
        button(window, "Command3")->click();
        boxes.queue({QStringLiteral("Oui")});
        button(window, "Command5")->click();
        button(window, "Command13")->click();
        button(window, "Principe")->click();
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QStringList texts;
        for (const auto& box : boxes.shown())
            texts << box.text;
        const QString all = texts.join(QStringLiteral("\n--\n"));

        const bool user = resultFolder != bin;
        const QString folderName = QString::fromStdString(resultFolder.string());
        QString principe = QString::fromStdString(velorin::principeText());
        if (user)
            principe += QStringLiteral("\r\nCes fichiers sont dans le dossier ") + folderName + QStringLiteral(".");
        QVERIFY2(texts.contains(principe), qPrintable(all));
        // The data files are read wherever they are: no box speaks of one.
        QVERIFY2(!all.contains(QStringLiteral("fichier de données")), qPrintable(all));
        if (made) {
            for (const char* name : {"selvane.txt", "pfixe.txt"})
                QVERIFY2(texts.contains(QStringLiteral("Le fichier « ") + QLatin1String(name) +
                                        QStringLiteral(" » n'a pas pu être écrit (son dossier n'a pas pu être créé : le chemin "
                                                       "ne mène pas à un dossier).\r\nDossier : ") +
                                        folderName + QStringLiteral("\r\nLe résultat reste affiché ; il n'a pas été enregistré.")),
                         qPrintable(all));
            QCOMPARE(bytes(root / "fichier"), QByteArray("un fichier, pas un dossier"));
        } else {
            QVERIFY2(!all.contains(QStringLiteral("n'a pas pu")), qPrintable(all));
            QCOMPARE(bytes(resultFolder / "selvane.txt"), kSyracuseRecord);
            QVERIFY(bytes(resultFolder / "pfixe.txt").startsWith("Ordre 3, points fixes:\r\n370, \r\n"));
            if (user)
                QCOMPARE(modeOf(resultFolder), 0700u);
        }
        // No result file anywhere but in the result folder.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".txt" && entry.path().parent_path() != resultFolder)
                QVERIFY2(velorin::kDataFileNames.end() != std::find(velorin::kDataFileNames.begin(), velorin::kDataFileNames.end(),
                                                                    entry.path().filename().string()),
                         entry.path().c_str());
    }

    // The program installed as the package installs it, a copy of this one in usr/bin and the
    // data files in usr/share/velorin: started from elsewhere, with the system's own answers, it
    // reads the installed data and appends its results in the user's data folder, made 0700.
    void anInstalledProgram_data()
    {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("results");
        QTest::newRow("XDG_DATA_HOME set") << "xdg" << "xdg/Velorin";
        QTest::newRow("XDG_DATA_HOME unset") << "" << "home/.local/share/Velorin";
    }
    void anInstalledProgram()
    {
        QFETCH(QString, xdg);
        QFETCH(QString, results);
        QTemporaryDir temporary;
        const fs::path root = temporary.path().toStdString();
        const fs::path bin = root / "usr" / "bin";
        fs::create_directories(bin);
        fs::create_directories(root / "ailleurs");
        copyDataFiles(root / "usr" / "share" / "velorin");
        fs::copy_file(fs::read_symlink("/proc/self/exe"), bin / "velorin");
        const std::string xdgValue = xdg.isEmpty() ? std::string() : (root / xdg.toStdString()).string();
        QCOMPARE(runCopy(bin / "velorin", root / "ailleurs", {{"XDG_DATA_HOME", xdgValue}, {"HOME", (root / "home").string()}}), 0);

        const fs::path resultFolder = root / results.toStdString();
        QCOMPARE(bytes(resultFolder / "selvane.txt"), kSyracuseRecord);
        QVERIFY(bytes(resultFolder / "pfixe.txt").startsWith("Ordre 3, points fixes:\r\n370, \r\n"));
        QCOMPARE(modeOf(resultFolder), 0700u);
        QVERIFY(fs::is_empty(root / "ailleurs"));
        QCOMPARE(std::distance(fs::directory_iterator(bin), fs::directory_iterator()), 1);
        QCOMPARE(std::distance(fs::directory_iterator(root / "usr" / "share" / "velorin"), fs::directory_iterator()),
                 static_cast<std::ptrdiff_t>(velorin::kDataFileNames.size()));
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
