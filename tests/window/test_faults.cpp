// Faults of the folder and of its files, met in the real window: each is reported in a box, and
// nothing computed is lost (what a search found is still shown in its boxes and the pane).

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "boxanswerer.h"
#include "diskfaults.h"
#include "textpane.h"
#include "selvane.h"
#include "windowtest.h"

namespace fs = std::filesystem;

class FaultsTest : public QObject {
    Q_OBJECT

private:
    // What the three writing commands show for p = 789, k = 3, whatever becomes of their files;
    // each box about a file also says `said`.
    static void checkResultsShownDespite(Selvane& w, const QString& why, const QString& said = {})
    {
        const QString record = QStringLiteral(" Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n(153)\r\n"
                                              "Points extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3");
        for (const char* command : {"Command3", "Command4"}) {
            const QString file = QLatin1String(command) == QLatin1String("Command3") ? "selvane.txt" : "cycle.txt";
            BoxAnswerer boxes;
            button(w, command)->click();
            QVERIFY2(boxes.shown().size() == 3, qPrintable(why));
            QVERIFY2(boxes.shown()[0].text.startsWith("Le fichier « " + file + " » n'a pas pu être écrit"),
                     qPrintable(why + ": " + boxes.shown()[0].text));
            QVERIFY2(boxes.shown()[0].text.contains(said), qPrintable(why + ": " + boxes.shown()[0].text));
            QVERIFY(boxes.shown()[1].text.startsWith(QStringLiteral("Temps de calcul: ")));
            QCOMPARE(boxes.shown()[2].text, record);
        }
        QCOMPARE(w.pane()->exactText(), record);

        BoxAnswerer boxes;
        boxes.queue({QStringLiteral("Oui")});
        button(w, "Command5")->click();
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QStringList texts;
        for (const auto& box : boxes.shown())
            texts << box.text;
        const QStringList fileBoxes = texts.filter(QStringLiteral("« pfixe.txt » n'a pas pu être écrit"));
        QCOMPARE(fileBoxes.size(), 1);
        QVERIFY2(fileBoxes[0].contains(said), qPrintable(why + ": " + fileBoxes[0]));
        const QString list = QStringLiteral("Point(s) fixe(s) pour k = 3\r\n370, 407, 153, 371, ");
        QCOMPARE(texts.last(), list);
        QCOMPARE(w.pane()->exactText(), list);
        QVERIFY(w.isVisible());
    }

private slots:
    void resultFilesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("result files are folders") << "folders";
        // /dev/full would report a full disk, if a device were ever written as a result file.
        QTest::newRow("result files are devices") << "devices";
    }
    void resultFilesThatCannotBeWritten()
    {
        QFETCH(QString, fault);
        QTemporaryDir root;
        QString folder = root.path();
        for (const char* name : {"selvane.txt", "cycle.txt", "pfixe.txt"}) {
            const fs::path file = fs::path(root.path().toStdString()) / name;
            if (fault == QLatin1String("folders"))
                fs::create_directory(file);
            else if (fault == QLatin1String("devices"))
                fs::create_symlink("/dev/full", file);
        }
        if (fault == QLatin1String("missing"))
            folder = root.filePath(QStringLiteral("absent"));
        auto w = makeWindow(folder);
        checkResultsShownDespite(*w, fault);
        if (fault == QLatin1String("folders"))
            QVERIFY(QDir(root.filePath(QStringLiteral("cycle.txt"))).isEmpty());
    }

    // A pipe in a result file's place would block the window in open() for ever, with no box and
    // no way to close it; a reader at its other end would receive the record. Both are refused.
    void resultFilesThatArePipes_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::newRow("nobody reads them") << false;
        QTest::newRow("a reader waits on them") << true;
    }
    void resultFilesThatArePipes()
    {
        QFETCH(bool, reader);
        QTemporaryDir folder;
        std::vector<int> readers;
        for (const char* name : {"selvane.txt", "cycle.txt", "pfixe.txt"}) {
            const fs::path pipe = fs::path(folder.path().toStdString()) / name;
            QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
            if (reader)
                readers.push_back(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK));
        }
        auto w = makeWindow(folder);
        {
            const FreezeGuard guard("a result file that is a pipe", std::chrono::seconds(20));
            checkResultsShownDespite(*w, QStringLiteral("pipes"), QStringLiteral("(ce n'est pas un fichier ordinaire)"));
        }
        for (const int end : readers) {
            char byte = 0;
            QVERIFY(::read(end, &byte, 1) <= 0);
            ::close(end);
        }
    }

    // A full disk in the middle of a record: on a small tmpfs when the test may mount one, or else
    // under a limit on the size of the files that this process writes. Each result file already
    // holds a record and has room for ten more bytes; the part that was written is cut off again,
    // and the box says so.
    void resultFilesOnAFullDisk()
    {
        QTemporaryDir root;
        const fs::path folder = fs::path(root.path().toStdString()) / "disque";
        fs::create_directory(folder);
        velorin::test::SmallDisk disk(folder, 64);
        const std::string earlier = std::string(4084, '7') + "\r\n"; // a tmpfs page less ten bytes
        for (const char* name : {"selvane.txt", "cycle.txt", "pfixe.txt"})
            std::ofstream(folder / name, std::ios::binary) << earlier;
        std::optional<velorin::test::FileSizeLimit> limit;
        if (disk.mounted()) {
            std::ofstream filler(folder / "plein", std::ios::binary);
            const std::string page(4096, '0');
            while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {
            }
            qInfo("full disk: a tmpfs of 64 KB, filled up");
        } else {
            limit.emplace(earlier.size() + 10);
            qInfo("full disk: no tmpfs could be mounted, a limit on the size of the files written instead");
        }
        auto w = makeWindow(QString::fromStdString(folder.string()));
        checkResultsShownDespite(*w, QStringLiteral("full disk"),
                                 QStringLiteral("La partie déjà écrite a été retirée : le fichier est resté tel qu'il était."));
        for (const char* name : {"selvane.txt", "cycle.txt", "pfixe.txt"})
            QCOMPARE(fileBytes(QString::fromStdString((folder / name).string())), QByteArray::fromStdString(earlier));

        // With room again, the next record follows the earlier one, whole.
        limit.reset();
        fs::remove(folder / "plein");
        BoxAnswerer boxes;
        button(*w, "Command4")->click();
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(fileBytes(QString::fromStdString((folder / "cycle.txt").string())),
                 QByteArray::fromStdString(earlier) + boxes.shown()[1].text.toLatin1() + "\r\n");
    }

    // A record torn by a crash or a power cut: the next one starts on a line of its own, and the
    // torn one stays as it was.
    void recordAfterATornOne()
    {
        QTemporaryDir folder;
        const QByteArray torn = " Puissance k= 280. Pour 3: Convergence vers le CYCLE d'ORDRE 314024:\r\n(1234, 56";
        QFile file(folder.filePath(QStringLiteral("cycle.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(torn);
        file.close();
        auto w = makeWindow(folder);
        BoxAnswerer boxes;
        button(*w, "Command4")->click();
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(fileBytes(file.fileName()), torn + "\r\n" + boxes.shown()[1].text.toLatin1() + "\r\n");
    }

    void folderWithoutWritePermission()
    {
        if (::geteuid() == 0)
            QSKIP("root writes through permission bits");
        QTemporaryDir root;
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
        auto w = makeWindow(root.path());
        checkResultsShownDespite(*w, QStringLiteral("read-only folder"));
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void dataFilesMissingEmptyOrNotText_data()
    {
        QTest::addColumn<QByteArray>("content"); // "missing" for none
        QTest::addColumn<QString>("shown");      // the first table as shown, or a refusal's start
        QTest::newRow("missing") << QByteArray("missing") << "Le fichier de données « amstrong.txt » n'a pas pu être lu";
        QTest::newRow("empty") << QByteArray() << QString("");
        QTest::newRow("not text") << QByteArray("1\0" "53\x80\x9F\xC3(\r\n", 10) << QString::fromUtf8("1\0" "53€Ÿ\xC3\x83(\r\n", 14);
    }
    void dataFilesMissingEmptyOrNotText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        if (content != "missing") {
            for (const char* name : {"amstrong.txt", "Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt"}) {
                QFile file(folder.filePath(QLatin1String(name)));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
            }
        }
        auto w = makeWindow(folder.path());
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        boxes.queue({QStringLiteral("Non")});
        button(*w, "Command12")->click();
        QVERIFY(!boxes.shown().isEmpty());
        QVERIFY2(shown.isEmpty() ? boxes.shown()[0].text.isEmpty() : boxes.shown()[0].text.startsWith(shown), qPrintable(boxes.shown()[0].text));
        QCOMPARE(w->pane()->exactText(), content == "missing" ? QStringLiteral("ancien") : shown);

        boxes.clear();
        w->port().setPane("ancien");
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        if (content == "missing") {
            QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("« Listenbre2.txt »")));
            QCOMPARE(w->pane()->exactText(), QStringLiteral("ancien"));
        } else {
            const QString last = shown.chopped(shown.isEmpty() ? 0 : 2);
            QCOMPARE(boxes.shown()[0].text, "1;2;3;4;5;6;7;8;9;" + last + "\r\n" + last + "\r\n" + last);
        }
    }

    // The last line of a list file is read from its end: a 2 GB list file (sparse, so that it costs
    // no disk) is refused at once when its last line is beyond the limit, read at once when it is short.
    void hugeListFiles()
    {
        QTemporaryDir folder;
        const fs::path dir = folder.path().toStdString();
        std::ofstream(dir / "Listenbre2.txt", std::ios::binary).close();
        fs::resize_file(dir / "Listenbre2.txt", std::uintmax_t{2} << 30);
        for (const char* name : {"Listenbre3.txt", "Listenbre4.txt"})
            fs::create_hard_link(dir / "Listenbre2.txt", dir / name);
        auto w = makeWindow(folder);
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, "Le fichier de données « Listenbre2.txt » est trop grand pour être affiché (plus de 16 Mo à "
                                        "montrer).\r\nDossier : " + folder.path());
        QCOMPARE(w->pane()->exactText(), QStringLiteral("ancien"));

        std::ofstream(dir / "Listenbre2.txt", std::ios::binary | std::ios::app) << "\r\nfin\r\n";
        boxes.clear();
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("1;2;3;4;5;6;7;8;9;fin\r\nfin\r\nfin"));
    }

    void enormousDataFiles()
    {
        QTemporaryDir folder;
        // Four times the window's limit in lines; only the last one is the list's. One file under
        // the four names.
        constexpr std::size_t kLimit = 64 * 1024;
        const std::string line = "11;12;13;14;15;16;17;18;19;22;23;24;25;26;27;28;29;33;34;35;36;37;38;39;\r\n";
        const fs::path dir = folder.path().toStdString();
        {
            std::ofstream out(dir / "amstrong.txt", std::ios::binary);
            for (std::size_t size = 0; size < 4 * kLimit; size += line.size())
                out << line;
            out << "fin\r\n";
        }
        for (const char* name : {"Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt"})
            fs::create_hard_link(dir / "amstrong.txt", dir / name);
        auto w = makeWindow(folder.path());
        w->setDataFileLimit(kLimit);
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        button(*w, "Command12")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown()[0].text.startsWith(QStringLiteral("Le fichier de données « amstrong.txt » est trop grand pour être affiché (plus de 64 Ko")),
                 qPrintable(boxes.shown()[0].text));
        QCOMPARE(w->pane()->exactText(), QStringLiteral("ancien"));

        boxes.clear();
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        const QString list = QStringLiteral("1;2;3;4;5;6;7;8;9;fin\r\nfin\r\nfin");
        QCOMPARE(boxes.shown()[0].text, list);
        QCOMPARE(w->pane()->exactText(), list);
    }
};

VELORIN_WINDOW_TEST_MAIN(FaultsTest)
#include "test_faults.moc"
