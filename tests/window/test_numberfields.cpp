/*
 * Checks how the text of a field becomes a number, seen from outside through the box, the pane and
 * the other fields after a click. Comma and point must both work as the decimal separator whatever
 * the locale, a fraction must not be cut down to its whole part, and a refused field must keep its
 * text. Expected images are sums of powers of the digits of 789, the p a new window starts with.
 */
#include <QLineEdit>
#include <QPushButton>

#include "boxanswerer.h"
#include "selvane.h"
#include "windowtest.h"

// The fields read as numbers through the real window. The test command runs this suite under
// fr_FR.UTF-8 as well, where the C library reads "3.5" as 3 and "3,5" as 3.5.
class NumberFieldsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void orderBetweenTwoOrdersFindsNoRow_data()
    {
        QTest::addColumn<QString>("power");
        QTest::newRow("comma") << "3,5";
        QTest::newRow("point") << "3.5";
        // Nothing before the separator still makes a number, one half, which has no row either.
        QTest::newRow("leading separator") << ",5";
    }
    void orderBetweenTwoOrdersFindsNoRow()
    {
        QFETCH(QString, power);
        auto w = makeWindow(m_folder);
        field(*w, "ordrek")->setText(power);
        // A marker: the pane must end up empty, which shows that the order was taken as a number
        // without a row. Cut down to 3, it would have brought the row of 153 and put 153 in the
        // start point.
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        button(*w, "Command9")->click();
        QCOMPARE(boxes.shown().size(), 1);
        // The title repeats the power as typed, with its own separator.
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Nombre(s) narcissique(s) parfait(s) d'ordre ") + power);
        QCOMPARE(boxes.shown()[0].text, QString());
        QCOMPARE(field(*w, "elem")->text(), QStringLiteral("17"));
        QVERIFY(paneText(*w).isEmpty());
    }

    void shortFormsAreTheirNumbers_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("image"); // T_k of 789
        // The image is 343 + 512 + 729 = 1584 with cubes. With fourth powers it is 2401 + 4096 +
        // 6561 = 13058, and with sixth powers 911234.
        QTest::newRow("3.") << "3." << "153, 370, 371, 407;" << "1584";
        QTest::newRow("4,") << "4," << "1634, 8208, 9474;" << "13058";
        QTest::newRow("blanks and sign") << " +6, " << "548834;" << "911234";
    }
    void shortFormsAreTheirNumbers()
    {
        QFETCH(QString, power);
        QFETCH(QString, row);
        QFETCH(QString, image);
        auto w = makeWindow(m_folder);
        field(*w, "ordrek")->setText(power);
        BoxAnswerer boxes;
        button(*w, "Command9")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, row);
        // Command10 puts the image of p in place of p. The click on Command9 before it left p at
        // 789, so both readings of the power are tested in one window.
        button(*w, "Command10")->click();
        QCOMPARE(field(*w, "entier")->text(), image);
    }

    // 4,5 is none of the powers with a plan of their own: every size up to 12 runs, with T_4.
    // Read as 4, only sizes 2 to 5 would run, and 9474 would be found once.
    void fixedPointSearchOfAFractionRunsEverySize()
    {
        // A folder of its own keeps whatever the search writes away from the folder the other
        // tests share.
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        // A fixed clock makes the run independent of the real date and time.
        w->setClock([] { return velorin::Stamp{"18/12/2026 10:00:00", 1000}; });
        field(*w, "ordrek")->setText(QStringLiteral("4,5"));
        BoxAnswerer boxes;
        // Answers the question that comes up first. The list of fixed points is the third box, at
        // index 2.
        boxes.queue({QStringLiteral("Oui")});
        button(*w, "Command5")->click();
        QCOMPARE(boxes.shown().size(), 3);
        const QString list = boxes.shown()[2].text;
        // 9474 is 6561 + 256 + 2401 + 256, its own image with fourth powers. It stands twice in a
        // row because more than one size finds it.
        QVERIFY2(list.startsWith(QStringLiteral("Point(s) fixe(s) pour k = 4,5\r\n8208, 1634, 9474, 9474, ")), qPrintable(list.left(80)));
        QVERIFY(list.count(QStringLiteral("9474")) > 1);
    }

    // A field refused for a character names it, and a length counts characters, not bytes.
    void refusalsNameTheCharacterAndCountCharacters_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("refusal");
        const QString notADigit = QStringLiteral(" ne doit contenir que des chiffres de 0 à 9 : le caractère « é » (position 1) n'en est pas un.");
        // An é takes two bytes in UTF-8, so 20,000 of them are 40,000 bytes but still fewer than
        // 32,767 characters. A length counted in bytes would give the wrong refusal.
        QTest::newRow("p of 20,000 é") << "entier" << QString(20000, u'é') << "Command10" << QStringLiteral("Le nombre p") + notADigit;
        // Too long by either count, yet the refusal names the character: that check comes before
        // the length.
        QTest::newRow("p of 40,000 é") << "entier" << QString(40000, u'é') << "Command10" << QStringLiteral("Le nombre p") + notADigit;
        QTest::newRow("start point of 20,000 é") << "elem" << QString(20000, u'é') << "Command2" << QStringLiteral("Le point de départ") + notADigit;
        // One digit over the limit and all of them valid, so here the length is the reason given.
        QTest::newRow("p of 32,768 digits") << "entier" << QString(32768, u'1') << "Command10"
                                            << QStringLiteral("Le nombre p a 32768 caractères : la transformation en accepte au plus 32767.");
    }
    void refusalsNameTheCharacterAndCountCharacters()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, text);
        QFETCH(QString, control);
        QFETCH(QString, refusal);
        auto w = makeWindow(m_folder);
        field(*w, qPrintable(fieldName))->setText(text);
        BoxAnswerer boxes;
        button(*w, qPrintable(control))->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, refusal);
        // A refusal must leave the field as it was, so that the user can correct it.
        QCOMPARE(field(*w, qPrintable(fieldName))->text(), text);
    }
};

VELORIN_WINDOW_TEST_MAIN(NumberFieldsTest)
#include "test_numberfields.moc"
