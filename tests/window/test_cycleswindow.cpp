/*
 * Types p and k into the window's fields, presses Command3 or Command4, and compares the recorded
 * boxes, the pane and the folder with exact expectations. Command3 appends its record to
 * selvane.txt and leaves the pane empty, while Command4 appends to cycle.txt and also fills the
 * pane. Each test has its own temporary folder, so no result file carries over. The BoxAnswerer
 * must exist, with its answers queued, before the click: the boxes open during click(), and the
 * tests read them as soon as it returns.
 */
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "boxanswerer.h"
#include "selvane.h"
#include "textpane.h"
#include "windowtest.h"

// The two cycle searches through the real window: the questions answered Oui and Non, the
// boxes, the pane and the result files byte for byte.
class CyclesWindowTest : public QObject {
    Q_OBJECT

private:
    // The window with a clock that stands still: every search starts and ends at one instant.
    static std::unique_ptr<Selvane> makeClockedWindow(const QString& folder)
    {
        auto window = makeWindow(folder);
        // With start and end equal, the first box can be compared whole: its title holds this date
        // and its text reads 0 seconds. A running clock would change both from run to run.
        window->setClock([] { return velorin::Stamp{"18/12/2026 10:00:00", 1000}; });
        return window;
    }
    // The pane's exact text, CR LF included, whatever the length of its lines.
    static QString exactPaneText(Selvane& w) { return w.pane()->exactText(); }

    // Start of the titles: Command3 adds " Itération k= 3" to it and Command4 " Puissance k= 3",
    // with k as typed in the field.
    const QString m_caption = QStringLiteral("Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007");
    // With k = 3 each step sums the cubes of the digits: 789 gives 343 + 512 + 729 = 1584, then
    // 702, 351 and 153. As 1 + 125 + 27 is 153 again, the cycle has order 1 and both its extremes
    // are 153.
    const QString m_record789 = QStringLiteral(" Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n(153)\r\n"
                                               "Points extrêmes du cycle: 153, 153 nombre de chiffres maximum: 3");
    // The same record as the file holds it: Latin-1, where ê is the single byte EA, and closed by
    // a CR LF that the box text lacks.
    const QByteArray m_bytes789 = " Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n(153)\r\n"
                                  "Points extr\xEAmes du cycle: 153, 153 nombre de chiffres maximum: 3\r\n";

private slots:
    void syracuseFindsTheFixedPointAndAppends()
    {
        QTemporaryDir folder;
        auto w = makeClockedWindow(folder.path());
        BoxAnswerer boxes;
        button(*w, "Command3")->click();
        button(*w, "Command3")->click();
        // Two boxes for each click, the time and then the record, so indexes 0 and 1 belong to the
        // first click.
        QCOMPARE(boxes.shown().size(), 4);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Début du calcul: 18/12/2026 10:00:00"));
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Temps de calcul:    0 Seconde(s)"));
        QCOMPARE(boxes.shown()[1].title, m_caption + " Itération k= 3");
        QCOMPARE(boxes.shown()[1].text, m_record789);
        QCOMPARE(boxes.shown()[1].buttons, QStringList{QStringLiteral("OK")});
        // The second click must add its record after the first one; a file opened afresh would
        // hold only one.
        QCOMPARE(fileBytes(folder.filePath("selvane.txt")), m_bytes789 + m_bytes789);
        QVERIFY(!QFile::exists(folder.filePath("cycle.txt")));
        QVERIFY(exactPaneText(*w).isEmpty());
        QVERIFY(boxes.failure().isEmpty());
    }

    void questionAtStep1000_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("boxCount");
        // After Oui the question is box 0 and the record box 2; after Non the question is the only
        // box.
        QTest::newRow("Oui goes on to the cycle") << "Oui" << 3;
        QTest::newRow("Non ends silently") << "Non" << 1;
    }
    void questionAtStep1000()
    {
        QFETCH(QString, answer);
        QFETCH(int, boxCount);
        QTemporaryDir folder;
        auto w = makeClockedWindow(folder.path());
        field(*w, "entier")->setText(QStringLiteral("179"));
        field(*w, "ordrek")->setText(QStringLiteral("18"));
        BoxAnswerer boxes;
        boxes.queue({answer});
        button(*w, "Command3")->click();
        QCOMPARE(boxes.shown().size(), boxCount);
        const auto& question = boxes.shown()[0];
        QCOMPARE(question.title, m_caption + " Itération k= 18");
        QVERIFY2(question.text.startsWith(QStringLiteral("Pas de convergence à ce stade. On continue?\r\nAprès 1000 itérations: ")),
                 qPrintable(question.text));
        // The extra parentheses keep the comma between the braces from splitting the macro's
        // arguments. The button texts carry the mnemonic's ampersand, while the answer compared
        // next does not.
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
        QCOMPARE(question.answer, answer);
        if (answer == QLatin1String("Non")) {
            QVERIFY(!QFile::exists(folder.filePath("selvane.txt")));
        } else {
            QVERIFY(boxes.shown()[2].text.startsWith(QStringLiteral(" Puissance k= 18. Pour 179: Convergence vers le CYCLE d'ORDRE 963:\r\n(")));
            // A cycle of 963 members is too long to spell out here, so the expected bytes come
            // from the box: its text in Latin-1 plus the closing CR LF.
            QCOMPARE(fileBytes(folder.filePath("selvane.txt")), boxes.shown()[2].text.toLatin1() + "\r\n");
        }
        QVERIFY(boxes.failure().isEmpty());
    }

    void millionSearchSplitsALongRecordAndFillsThePane()
    {
        QTemporaryDir folder;
        auto w = makeClockedWindow(folder.path());
        field(*w, "entier")->setText(QStringLiteral("2237"));
        field(*w, "ordrek")->setText(QStringLiteral("26"));
        BoxAnswerer boxes;
        button(*w, "Command4")->click();
        QCOMPARE(boxes.shown().size(), 3);
        const QString first = boxes.shown()[1].text;
        const QString second = boxes.shown()[2].text;
        QCOMPARE(boxes.shown()[1].title, m_caption + " Puissance k= 26");
        QCOMPARE(boxes.shown()[2].title, m_caption + " Puissance k= 26");
        // The record is cut after exactly 1022 characters and goes on in the next box under the
        // same title. Joining the two texts must give the whole record, with nothing lost or added
        // at the cut, as the pane and the file then confirm.
        QCOMPARE(first.size(), 1022);
        QVERIFY(first.startsWith(QStringLiteral(" Puissance k= 26. Pour 2237: Convergence vers le CYCLE d'ORDRE 2175:\r\n(")));
        const QString record = first + second;
        QVERIFY(record.contains(QStringLiteral("\r\nPoints extrêmes du cycle: ")));
        QCOMPARE(exactPaneText(*w), record);
        const QByteArray bytes = record.toLatin1() + "\r\n";
        QCOMPARE(fileBytes(folder.filePath("cycle.txt")), bytes);
        QVERIFY(!QFile::exists(folder.filePath("selvane.txt")));

        // Emptied so that only the second click's boxes are held; the file, which is not emptied,
        // must now contain the record twice.
        boxes.clear();
        button(*w, "Command4")->click();
        QCOMPARE(fileBytes(folder.filePath("cycle.txt")), bytes + bytes);
        QVERIFY(boxes.failure().isEmpty());
    }

    void emptyPBecomesOne()
    {
        QTemporaryDir folder;
        auto w = makeClockedWindow(folder.path());
        field(*w, "entier")->clear();
        BoxAnswerer boxes;
        button(*w, "Command4")->click();
        // The empty field costs one extra box but does not stop the search: the prompt is box 0
        // and the record for p = 1 is box 2. Since 1 cubed is 1, that cycle has order 1.
        QCOMPARE(boxes.shown().size(), 3);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Choisissez un nombre à étudier!"));
        QCOMPARE(boxes.shown()[0].title, m_caption + " Puissance k= 3");
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("1"));
        QVERIFY(boxes.shown()[2].text.startsWith(QStringLiteral(" Puissance k= 3. Pour 1: Convergence vers le CYCLE d'ORDRE 1:")));
    }

    void unwritableFileLosesNothingShown()
    {
        QTemporaryDir folder;
        // The folder "absent" is never created, so cycle.txt cannot be opened in it.
        auto w = makeClockedWindow(folder.filePath("absent"));
        BoxAnswerer boxes;
        button(*w, "Command4")->click();
        // The box about the file comes before the time and the record, which moves those two to
        // indexes 1 and 2.
        QCOMPARE(boxes.shown().size(), 3);
        QVERIFY2(boxes.shown()[0].text.startsWith(QStringLiteral("Le fichier « cycle.txt » n'a pas pu être écrit")),
                 qPrintable(boxes.shown()[0].text));
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("Temps de calcul:    0 Seconde(s)"));
        QCOMPARE(boxes.shown()[2].text, m_record789);
        QCOMPARE(exactPaneText(*w), m_record789);
        QVERIFY(w->isVisible());
    }

    void refusedPowerStartsNothing()
    {
        QTemporaryDir folder;
        auto w = makeClockedWindow(folder.path());
        field(*w, "ordrek")->setText(QStringLiteral("3,5x"));
        BoxAnswerer boxes;
        button(*w, "Command3")->click();
        // A single box means that neither a time nor a record followed the refusal. Its title
        // repeats the refused power just as it was typed.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, m_caption + " Itération k= 3,5x");
        QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral("La puissance k")));
        QVERIFY(!QFile::exists(folder.filePath("selvane.txt")));
    }
};

VELORIN_WINDOW_TEST_MAIN(CyclesWindowTest)
#include "test_cycleswindow.moc"
