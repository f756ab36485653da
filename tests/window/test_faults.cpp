// Faults of the folder and of its files, met in the real window: each is reported in a box, and
// nothing computed is lost (what a search found is still shown in its boxes and the pane).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "boxanswerer.h"
#include "textpane.h"
#include "selvane.h"
#include "windowtest.h"

namespace fs = std::filesystem;

class FaultsTest : public QObject {
    Q_OBJECT

private:
    static QString unix(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    // What the three writing commands show for p = 789, k = 3, whatever becomes of their files.
    static void checkResultsShownDespite(Selvane& w, const QString& why)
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
            QVERIFY(boxes.shown()[1].text.startsWith(QStringLiteral("Temps de calcul: ")));
            QCOMPARE(boxes.shown()[2].text, record);
        }
        QCOMPARE(paneText(w), unix(record));

        BoxAnswerer boxes;
        boxes.queue({QStringLiteral("Oui")});
        button(w, "Command5")->click();
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QStringList texts;
        for (const auto& box : boxes.shown())
            texts << box.text;
        QCOMPARE(texts.filter(QStringLiteral("« pfixe.txt » n'a pas pu être écrit")).size(), 1);
        const QString list = QStringLiteral("Point(s) fixe(s) pour k = 3\r\n370, 407, 153, 371, ");
        QCOMPARE(texts.last(), list);
        QCOMPARE(paneText(w), unix(list));
        QVERIFY(w.isVisible());
    }

private slots:
    void resultFilesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("result files are folders") << "folders";
        QTest::newRow("full disk") << "full";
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
            else if (fault == QLatin1String("full"))
                fs::create_symlink("/dev/full", file);
        }
        if (fault == QLatin1String("missing"))
            folder = root.filePath(QStringLiteral("absent"));
        auto w = makeWindow(folder);
        checkResultsShownDespite(*w, fault);
        if (fault == QLatin1String("folders"))
            QVERIFY(QDir(root.filePath(QStringLiteral("cycle.txt"))).isEmpty());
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
        QCOMPARE(paneText(*w), content == "missing" ? QStringLiteral("ancien") : unix(shown));

        boxes.clear();
        w->port().setPane("ancien");
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        if (content == "missing") {
            QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("« Listenbre2.txt »")));
            QCOMPARE(paneText(*w), QStringLiteral("ancien"));
        } else {
            const QString last = shown.chopped(shown.isEmpty() ? 0 : 2);
            QCOMPARE(boxes.shown()[0].text, "1;2;3;4;5;6;7;8;9;" + last + "\r\n" + last + "\r\n" + last);
        }
    }

    void enormousDataFiles()
    {
        QTemporaryDir folder;
        // 100 MB of lines; only the last one is the list's. One file under the four names.
        const std::string line = "11;12;13;14;15;16;17;18;19;22;23;24;25;26;27;28;29;33;34;35;36;37;38;39;\r\n";
        const fs::path dir = folder.path().toStdString();
        {
            std::ofstream out(dir / "amstrong.txt", std::ios::binary);
            for (std::size_t size = 0; size < 100u * 1000 * 1000; size += line.size())
                out << line;
            out << "fin\r\n";
        }
        for (const char* name : {"Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt"})
            fs::create_hard_link(dir / "amstrong.txt", dir / name);
        auto w = makeWindow(folder.path());
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        QElapsedTimer timer;
        timer.start();
        button(*w, "Command12")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown()[0].text.startsWith(QStringLiteral("Le fichier de données « amstrong.txt » est trop grand pour être affiché")),
                 qPrintable(boxes.shown()[0].text));
        QCOMPARE(paneText(*w), QStringLiteral("ancien"));
        const qint64 table = timer.restart();

        boxes.clear();
        button(*w, "Command13")->click();
        QCOMPARE(boxes.shown().size(), 1);
        const QString list = QStringLiteral("1;2;3;4;5;6;7;8;9;fin\r\nfin\r\nfin");
        QCOMPARE(boxes.shown()[0].text, list);
        QCOMPARE(w->pane()->exactText(), list);
        qInfo("100 MB data files: the table refused in %lld ms, three last lines read in %lld ms", table, timer.elapsed());
    }
};

VELORIN_WINDOW_TEST_MAIN(FaultsTest)
#include "test_faults.moc"
