/*
 * Presses the buttons that count digits, build silhouettes, list them from data files and search
 * for fixed points, then checks the boxes, the pane and pfixe.txt. Each test uses a new window on
 * an empty temporary folder and one BoxAnswerer, which records the boxes in the order they open.
 * Calling clear() between clicks makes the indexes start at 0 again; without it the boxes of
 * several clicks follow one another. Answers to Oui/Non questions must be queued before the click
 * that asks them.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "boxanswerer.h"
#include "selvane.h"
#include "windowtest.h"

// The digit, silhouette and fixed-point buttons on the real window, with its real boxes.
class DigitsAndFixedPointsTest : public QObject {
    Q_OBJECT

private:
    // The boxes have been answered by the time this returns, so a test can read them on its next
    // line.
    static void click(Selvane& w, const char* name) { button(w, name)->click(); }

private slots:
    void digitCountOfFortyDigitsShowsTheSecondBoxUntitled()
    {
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        // Seven 9s, then 12345678 four times, then a 0: 7 + 32 + 1 = 40 digits. That gives the
        // counts 7 for 9, 4 for each of 8 to 1, and 1 for 0. Seven 9s is also the least number
        // that the second box's message names.
        field(*w, "entier")->setText(QStringLiteral("9999999123456781234567812345678123456780"));
        BoxAnswerer boxes;
        click(*w, "Command8");
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].title,
                 QStringLiteral("Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007 Puissance k= 3"));
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Nombre de chiffres du p choisi = 40\r\n"
                                                       "Nombre de 9,8,7,6,5,4,3,2,1,0 dans p = (7, 4, 4, 4, 4, 4, 4, 4, 4, 1)"));
        QCOMPARE(boxes.shown()[1].title, QStringLiteral("Velorin"));
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("entrée avec 40 chiffres dont au moins 7 fois 9"));
        QCOMPARE(boxes.shown()[1].buttons.size(), 1);
        QVERIFY(paneText(*w).isEmpty());
        QVERIFY(boxes.failure().isEmpty());
    }

    void silhouetteAndCountBoxes()
    {
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        // The silhouette has nine places, for the digits 9 down to 1. Here 9, 8 and 7 occur and
        // give the three leading ones, while the two zeros of p have no place in it.
        field(*w, "entier")->setText(QStringLiteral("70809"));
        field(*w, "ordrek")->setText(QStringLiteral("3.5"));
        BoxAnswerer boxes;
        click(*w, "Command15");
        click(*w, "Command11");
        // One box from each button, Command15 first. Both titles repeat the power 3.5 as typed.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Transformations selvanes sur les entiers, k= 3.5"));
        QVERIFY(boxes.shown()[0].text.endsWith(QStringLiteral("\r\nSil(p) = (1, 1, 1, 0, 0, 0, 0, 0, 0)")));
        QCOMPARE(boxes.shown()[1].title, QStringLiteral("Nombre de silhouettes à 3.5 chiffres"));
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("495, très inférieur à 900"));
    }

    void silhouetteListWithAndWithoutFiles()
    {
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        BoxAnswerer boxes;
        click(*w, "Command13");
        // All three list files are absent, yet only the first is reported, in a single box, and
        // the pane stays untouched.
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("Listenbre2.txt")));
        QVERIFY(paneText(*w).isEmpty());

        // The files that the build puts beside the executable.
        const QString data = QCoreApplication::applicationDirPath();
        // Copied while the window is already open: the next click finds them only because the
        // button reads the files when pressed. QFile::copy returns false if the source is missing
        // or the target exists, which fails the test here.
        for (const char* name : {"Listenbre2.txt", "Listenbre3.txt", "Listenbre4.txt"})
            QVERIFY(QFile::copy(data + QLatin1Char('/') + QLatin1String(name), folder.filePath(QLatin1String(name))));
        boxes.clear();
        click(*w, "Command13");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Compter sous les Transformations selvanes de 1 à 9999 "
                                                        "(suite et totalité dans la fenêtre d'édition)"));
        // The single digits share the first line with the two-digit list, and 11 follows 9
        // directly because 10 contains a zero.
        QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral("1;2;3;4;5;6;7;8;9;11;12;")));
        QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("99;\r\n111;112;")));
        QVERIFY(boxes.shown()[0].text.endsWith(QStringLiteral(";9999;")));
        // Two line breaks make three lines, one for each list file.
        QCOMPARE(paneText(*w).count(QLatin1Char('\n')), 2);
    }

    void fixedPointSearchNoThenYes()
    {
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        BoxAnswerer boxes;
        // Non ends the command at the question: no search, no file, only a request in the pane for
        // another k.
        boxes.queue({QStringLiteral("Non")});
        click(*w, "Command5");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("On effectue la recherche pour k = 3 ou sinon on change la valeur de k?"));
        QCOMPARE(boxes.shown()[0].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
        QCOMPARE(paneText(*w), QStringLiteral("Choisissez un nouveau k!!"));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("pfixe.txt"))));

        boxes.clear();
        boxes.queue({QStringLiteral("Oui")});
        click(*w, "Command5");
        // The question, the time and the list, in that order.
        QCOMPARE(boxes.shown().size(), 3);
        QVERIFY(boxes.shown()[1].title.startsWith(QStringLiteral("Début du calcul: ")));
        QVERIFY(boxes.shown()[1].text.startsWith(QStringLiteral("Temps de calcul: ")));
        // Each number equals the sum of its digits' cubes, such as 407 = 64 + 0 + 343. The order
        // is part of the check: it is not ascending, and pfixe.txt must follow it too.
        const QString list = QStringLiteral("Point(s) fixe(s) pour k = 3\r\n370, 407, 153, 371, ");
        QCOMPARE(boxes.shown()[2].title, QStringLiteral("Transformation selvane pour k = 3"));
        QCOMPARE(boxes.shown()[2].text, list);
        // paneText gives line breaks as LF alone, while the box has CR LF. The copy is needed
        // because replace() changes the string in place and the list is compared again below.
        QCOMPARE(paneText(*w), QString(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Each fixed point is a record of its own with its own heading, unlike the box, which has
        // one heading for all four.
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("pfixe.txt"))),
                 QByteArray("Ordre 3, points fixes:\r\n370, \r\nOrdre 3, points fixes:\r\n407, \r\n"
                            "Ordre 3, points fixes:\r\n153, \r\nOrdre 3, points fixes:\r\n371, \r\n"));

        // A refusal after Yes keeps the last list in the pane and writes nothing.
        field(*w, "ordrek")->setText(QStringLiteral("k"));
        boxes.clear();
        // The question comes before the power is checked, so even a power that will be refused
        // needs an answer in the queue.
        boxes.queue({QStringLiteral("Oui")});
        click(*w, "Command5");
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[1].title, QStringLiteral("Transformation selvane pour k = k"));
        QCOMPARE(paneText(*w), QString(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Still the four headings of the earlier search, so the refused one appended no record.
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("pfixe.txt"))).count("Ordre"), 4);
        QVERIFY(boxes.failure().isEmpty());
    }
};

VELORIN_WINDOW_TEST_MAIN(DigitsAndFixedPointsTest)
#include "test_digitsandfixedpoints.moc"
