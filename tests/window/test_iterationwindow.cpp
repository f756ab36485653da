/*
 * Fills the fields of the real window, clicks a button and compares the boxes that BoxAnswerer
 * recorded, and the pane, with texts worked out by hand. The itinerary buttons answer in one box
 * and leave the pane empty. The listing button writes to the pane and shows a box just when a
 * field is empty or refused. Each test makes its own window, and the BoxAnswerer is in place
 * before the click, since a modal box holds click() until it is answered.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "boxanswerer.h"
#include "selvane.h"
#include "windowtest.h"

// The itinerary and listing buttons, driven through the real window and its boxes.
class IterationWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Ends just after "k= ", and the tests append the power as typed, even one that is no number.
    const QString m_title = QStringLiteral("Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007 Puissance k= ");

private slots:
    void itinerariesShowOneBox_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("elem");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("text");
        const QString fixed = QStringLiteral(" est un point fixe (ce qui rend inutile la poursuite de l'itération)");
        // With cubes, 17 gives 1 + 343 = 344, then 64 + 64 + 27 = 155, and so on to 371, which
        // gives itself. The list starts at the first image, not at 17, and 737 is its largest
        // number.
        QTest::newRow("100 from 17") << "Command2" << "17" << "3"
            << "VALEUR MAXIMALE ATTEINTE = 737\r\n\r\nITINERAIRE (ordre 100) du point  17: \r\n\r\n"
               "(344, 155, 251, 134, 92, 737, 713, 371)\r\n371" + fixed;
        // 789 gives 343 + 512 + 729 = 1584 and reaches 153 after four steps. The other button says
        // "ordre 50" in its text.
        QTest::newRow("50 from 789") << "Command7" << "789" << "3"
            << "VALEUR MAXIMALE ATTEINTE = 1584\r\n\r\nITINERAIRE (ordre 50) du point  789: \r\n\r\n"
               "(1584, 702, 351, 153)\r\n153" + fixed;
        // A cycle rather than a fixed point: the squares lead from 4 back to 4, where the list
        // stops, without the closing sentence.
        QTest::newRow("100 from 4, squares") << "Command2" << "4" << "2"
            << "VALEUR MAXIMALE ATTEINTE = 145\r\n\r\nITINERAIRE (ordre 100) du point  4: \r\n\r\n(16, 37, 58, 89, 145, 42, 20, 4)";
        // 153 is its own image at once, so there is neither a maximum nor a list.
        QTest::newRow("fixed from the start") << "Command7" << "153" << "3"
            << "ITINERAIRE (ordre 50) du point  153: \r\n\r\n153" + fixed;
        // Positions count from 1, so the x is at 2. The refusal replaces the whole itinerary.
        QTest::newRow("start refused") << "Command2" << "1x7" << "3"
            << "Le point de départ ne doit contenir que des chiffres de 0 à 9 : le caractère « x » (position 2) n'en est pas un.";
    }
    void itinerariesShowOneBox()
    {
        QFETCH(QString, control);
        QFETCH(QString, elem);
        QFETCH(QString, power);
        QFETCH(QString, text);
        auto w = makeWindow(m_folder);
        field(*w, "elem")->setText(elem);
        field(*w, "ordrek")->setText(power);
        BoxAnswerer boxes;
        button(*w, control.toLatin1().constData())->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, m_title + power);
        QCOMPARE(boxes.shown()[0].text, text);
        QCOMPARE(boxes.shown()[0].buttons, QStringList{QStringLiteral("OK")});
        // The start point stays as typed and nothing goes to the pane, for a refused start as
        // well.
        QCOMPARE(field(*w, "elem")->text(), elem);
        QVERIFY(paneText(*w).isEmpty());
        QVERIFY(boxes.failure().isEmpty());
    }

    void listingFillsThePane()
    {
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        button(*w, "Command6")->click();
        QVERIFY(boxes.shown().isEmpty());
        // Three numbers on the way and 997 times the fixed point 153 make a listing of 1000, with
        // a blank before each number. The window opens with p at 789 and k at 3.
        QString expected = QStringLiteral(" 1584 702 351");
        for (int i = 0; i < 997; ++i)
            expected += QStringLiteral(" 153");
        QCOMPARE(paneText(*w), expected);

        // An empty p: the message first, then the listing from 789; the field stays empty.
        field(*w, "entier")->clear();
        // The old text shows that the second listing replaces what the pane holds instead of
        // adding to it.
        w->port().setPane("ancien texte");
        button(*w, "Command6")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, m_title + "3");
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Choisissez un nombre à étudier! Je choisis 789 par exemple!"));
        QCOMPARE(paneText(*w), expected);
        QVERIFY(field(*w, "entier")->text().isEmpty());
    }

    void listingRefusalLeavesJeCalcule()
    {
        auto w = makeWindow(m_folder);
        field(*w, "ordrek")->setText(QStringLiteral("k"));
        BoxAnswerer boxes;
        button(*w, "Command6")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, m_title + "k");
        QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral("La puissance k « k » n'est pas un nombre")));
        // The pane gets this notice before the power is read, so a refusal leaves it standing
        // there, and p is unchanged.
        QCOMPARE(paneText(*w), QStringLiteral("Je calcule ..."));
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("789"));
    }
};

VELORIN_WINDOW_TEST_MAIN(IterationWindowTest)
#include "test_iterationwindow.moc"
