/*
 * Drives the main window from outside: tests set fields and click buttons, then compare texts,
 * geometry, colours, focus and message boxes with fixed expectations. Qt Test runs the private
 * slots in declaration order, and a slot ending in _data fills the table that its namesake then
 * runs through row by row. Tests that need a window build a new one, so field contents and focus
 * start afresh, while the folder given to those windows is shared. Where a box is expected, a
 * BoxAnswerer is created before the action that opens it; it answers the box and keeps a record
 * for the test to compare.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "boxanswerer.h"
#include "selvane.h"
#include "windowport.h"
#include "windowtest.h"

class SelvaneTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the suite object, so whatever one test leaves in the folder is still there
    // for the next. Qt removes the folder when this member is destroyed.
    QTemporaryDir m_folder;

private slots:
    void opensWithTheDefaults()
    {
        auto w = makeWindow(m_folder);
        QCOMPARE(w->objectName(), QStringLiteral("Selvane"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007"));
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("789"));
        QCOMPARE(field(*w, "ordrek")->text(), QStringLiteral("3"));
        QCOMPARE(field(*w, "elem")->text(), QStringLiteral("17"));
        QVERIFY(pane(*w)->toPlainText().isEmpty());
        QVERIFY(pane(*w)->isReadOnly());
        QCOMPARE(w->centralWidget()->size(), QSize(481, 515));
        // Equal minimum and maximum sizes mean that the user cannot resize the window, which is
        // what lets other tests compare fixed positions.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->focusWidget(), field(*w, "entier"));
    }

    void controlsCarryTheirCaptionsAndPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The rectangle is only a carrier for x, y, width and height in twips; the test converts
        // it to pixels before comparing.
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Quitter") << "Quitter" << "&Quitter" << QRect(5760, 7080, 855, 495);
        QTest::newRow("Principe") << "Principe" << "&PRINCIPE (détails sur la page théorique)" << QRect(120, 1440, 1455, 675);
        QTest::newRow("Command2") << "Command2" << "100  itérés  de:" << QRect(120, 3240, 2055, 615);
        QTest::newRow("Command3") << "Command3" << "Recherche de CYCLES  (100.000 itérations)" << QRect(3840, 1680, 2775, 495);
        QTest::newRow("Command4") << "Command4" << "Recherche de CYCLES  (1.000.000 itérations)" << QRect(3840, 2160, 2775, 495);
        QTest::newRow("Command5") << "Command5" << "Recherche des POINTS FIXES  (si k chiffres, nombres narcissiques parfaits)" << QRect(3600, 2640, 3255, 735);
        QTest::newRow("Command6") << "Command6" << "Itération de p (1000)" << QRect(5040, 840, 1695, 495);
        QTest::newRow("Command7") << "Command7" << "50  itérés de:" << QRect(120, 2880, 2055, 495);
        QTest::newRow("Command8") << "Command8" << "Nombre de chiffres de p " << QRect(4800, 0, 2055, 255);
        QTest::newRow("Command9") << "Command9" << "Liste des nombres narcissiques parfaits d'ordre k  " << QRect(480, 6600, 4095, 495);
        QTest::newRow("Command10") << "Command10" << "Transformé de p" << QRect(3360, 0, 1455, 255);
        QTest::newRow("Command11") << "Command11" << "Nombre de silhouettes à  k chiffres" << QRect(2040, 2280, 1455, 615);
        QTest::newRow("Command12") << "Command12" << "Tous les nombres narcissiques parfaits (k=1 à k=39)" << QRect(480, 7080, 4095, 495);
        QTest::newRow("Command13") << "Command13" << "Liste des silhouettes de 1 à 9999" << QRect(3240, 840, 1695, 495);
        QTest::newRow("Command14") << "Command14" << "Date et Heure" << QRect(5760, 6360, 1215, 615);
        QTest::newRow("Command15") << "Command15" << "Silhouette de p" << QRect(1920, 1800, 1695, 375);
        QTest::newRow("Command16") << "Command16" << "Vers la page théorique sur les transformations selvanes" << QRect(1680, 1320, 5055, 375);
        QTest::newRow("Command17") << "Command17" << "Vers le site KALDOR" << QRect(4680, 6600, 855, 735);
        QTest::newRow("Command18") << "Command18" << "Vers la page des systèmes dynamiques" << QRect(0, 2160, 1935, 735);
        QTest::newRow("Command1") << "Command1" << "Vider la fenêtre d'édition" << QRect(480, 6360, 4095, 255);
    }
    // Runs once per row with a new window. Buttons are looked up by object name, so renaming one
    // breaks its row even if its caption and place stay the same.
    void controlsCarryTheirCaptionsAndPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        auto w = makeWindow(m_folder);
        auto* b = w->findChild<QPushButton*>(name);
        // findChild gives null when no button has this name. QVERIFY then leaves the slot, so the
        // lines below do not dereference a null pointer.
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        const int t = Selvane::kTwipsPerPixel;
        // The four figures are divided separately as integers, so a remainder is dropped from
        // each. The right and bottom edges follow from the converted width and height and are not
        // converted themselves.
        QCOMPARE(b->geometry(), QRect(twips.x() / t, twips.y() / t, twips.width() / t, twips.height() / t));
    }

    void fieldsLabelsAndPaneArePlaced()
    {
        auto w = makeWindow(m_folder);
        // These rectangles are in pixels already, unlike the twips of the button table.
        QCOMPARE(field(*w, "entier")->geometry(), QRect(8, 16, 441, 41));
        QCOMPARE(field(*w, "ordrek")->geometry(), QRect(136, 64, 73, 25));
        QCOMPARE(field(*w, "elem")->geometry(), QRect(152, 232, 305, 25));
        QCOMPARE(pane(*w)->geometry(), QRect(40, 264, 417, 153));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Nombre p initial choisi:"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Puissance k:"));
    }

    // Walks over all the push buttons found in the window, not just the listed ones. A button in
    // neither list must have no style sheet, so a new coloured button has to be added to the list
    // of its colour.
    void buttonsAreColouredByRole()
    {
        auto w = makeWindow(m_folder);
        const QStringList yellow{"Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "Command10"};
        const QStringList mauve{"Command16", "Command17", "Command18"};
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            const QString sheet = b->styleSheet();
            if (yellow.contains(b->objectName()))
                QVERIFY2(sheet.contains(QStringLiteral("rgb(255, 255, 0)")), qPrintable(b->objectName()));
            else if (mauve.contains(b->objectName()))
                QVERIFY2(sheet.contains(QStringLiteral("rgb(128, 128, 255)")), qPrintable(b->objectName()));
            else
                QVERIFY2(sheet.isEmpty(), qPrintable(b->objectName()));
        }
        // What is painted, not only what is asked: a pixel inside a yellow button.
        const QImage image = button(*w, "Command3")->grab().toImage();
        // Sampling an eighth of the way across, at half height, keeps clear of the button's border
        // and of its centre.
        QCOMPARE(image.pixelColor(image.width() / 8, image.height() / 2), QColor(255, 255, 0));
    }

    // Focus shows as a black frame 2 px wide; within it, the widget looks as it did without focus.
    void focusShowsAsAFrameOverTheSameColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("yellow button") << "Command3";
        QTest::newRow("mauve button") << "Command16";
        QTest::newRow("plain button") << "Command8";
        QTest::newRow("plain button of two lines") << "Command11";
        QTest::newRow("Quitter") << "Quitter";
        QTest::newRow("pane") << "RichTextBox1";
    }
    // Grabs the same widget before and after it takes focus and compares the two images pixel by
    // pixel. The outer band must turn black and what lies within must not change.
    void focusShowsAsAFrameOverTheSameColours()
    {
        QFETCH(QString, name);
        auto w = makeWindow(m_folder);
        // A widget reports hasFocus() only while its window is active, so the checks below would
        // fail if the test went on too early.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Gives the pane some text, so that its row is not compared on a blank widget.
        w->port().setPane("1;2;3");
        QWidget* widget = w->findChild<QWidget*>(name);
        // The first image is a valid reference only if the widget does not already have focus.
        QVERIFY(!widget->hasFocus());
        const QImage without = widget->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        const QImage with = widget->grab().toImage();
        const int right = with.width() - 1, bottom = with.height() - 1;
        int blackWithout = 0;
        for (int y = 0; y <= bottom; ++y) {
            for (int x = 0; x <= right; ++x) {
                // Distance to the nearest edge, 0 on the outermost pixels. In a widget 100 px
                // wide, right is 99, so x = 1 and x = 98 both give 1 and belong to the frame,
                // while x = 2 and x = 97 give 2 and lie inside, provided y is far enough from the
                // top and bottom.
                const int fromEdge = qMin(qMin(x, right - x), qMin(y, bottom - y));
                if (fromEdge < 2) {
                    QVERIFY2(with.pixelColor(x, y) == QColor(Qt::black), qPrintable(QStringLiteral("frame at %1,%2").arg(x).arg(y)));
                    // Adds 1 for a frame pixel that was black before the focus came.
                    blackWithout += without.pixelColor(x, y) == QColor(Qt::black);
                } else if (fromEdge < 4 || !name.startsWith(QLatin1String("Rich"))) {
                    // Inside the pane a text cursor may blink: its border and its middle are enough.
                    QVERIFY2(with.pixelColor(x, y) == without.pixelColor(x, y), qPrintable(QStringLiteral("inside at %1,%2").arg(x).arg(y)));
                }
            }
        }
        // Without this, a widget with a permanent black border would pass the frame check although
        // focus changed nothing.
        QCOMPARE(blackWithout, 0);
        // For the pane this is the only comparison deeper than 4 px from the edge; for the buttons
        // the loop has already covered it.
        QCOMPARE(with.pixelColor(with.width() / 2, with.height() / 2), without.pixelColor(with.width() / 2, with.height() / 2));
        // Pixel (3, 3) is just inside the 2 px frame. Comparing it with the real colour catches a
        // button that looks the same in both images but is wrong in both.
        if (name == QLatin1String("Command3") || name == QLatin1String("Command16"))
            QCOMPARE(with.pixelColor(3, 3), name == QLatin1String("Command3") ? QColor(255, 255, 0) : QColor(128, 128, 255));
    }

    // Follows Qt's focus chain from the first field and compares names one by one. The list holds
    // the three fields, the pane and the twenty buttons, so a new control that takes focus needs
    // its place here.
    void tabOrderFollowsTheTable()
    {
        auto w = makeWindow(m_folder);
        const QStringList order{"entier", "Quitter", "Principe", "ordrek", "Command2", "elem", "Command3",
                                "Command4", "Command6", "Command7", "RichTextBox1", "Command5", "Command8",
                                "Command10", "Command13", "Command9", "Command11", "Command12", "Command14",
                                "Command15", "Command16", "Command17", "Command18", "Command1"};
        QWidget* current = field(*w, "entier");
        for (int i = 1; i < order.size(); ++i) {
            current = current->nextInFocusChain();
            // The chain also links widgets that never take focus, such as plain labels, and these
            // are skipped. The inner loop ends because the chain is circular and contains fields
            // that accept focus.
            while (current->focusPolicy() == Qt::NoFocus)
                current = current->nextInFocusChain();
            QCOMPARE(current->objectName(), order[i]);
        }
    }

    void menuHoldsItsThreeEntries()
    {
        auto w = makeWindow(m_folder);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("mnuAide"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&?"));
        const auto actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->objectName(), QStringLiteral("mnuApropos"));
        QCOMPARE(actions[0]->text(), QStringLiteral("&A propos"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("mnuInfo"));
        QCOMPARE(actions[1]->text(), QStringLiteral("&Information"));
        QCOMPARE(actions[2]->objectName(), QStringLiteral("mnuHtml"));
        QCOMPARE(actions[2]->text(), QStringLiteral("&Fichier web mode d'emploi"));
    }

    // Each click replaces p with the sum of its digits raised to the power k, here 3. From 789:
    // 343 + 512 + 729 = 1584, then 1 + 125 + 512 + 64 = 702, then 343 + 0 + 8 = 351, then 27 + 125
    // + 1 = 153.
    void transformWalksToTheFixedPoint()
    {
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        for (const char* next : {"1584", "702", "351", "153"}) {
            button(*w, "Command10")->click();
            QCOMPARE(field(*w, "entier")->text(), QString::fromLatin1(next));
        }
        // The four steps must pass without a box, so the one counted below comes from the fifth
        // click.
        QVERIFY(boxes.shown().isEmpty());
        // 1 + 125 + 27 = 153 again: the number maps to itself, so the click announces a fixed
        // point and leaves the field as it was.
        button(*w, "Command10")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Transformations selvanes, k = 3"));
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("point fixe = 153"));
        QCOMPARE(boxes.shown()[0].buttons.size(), 1);
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("153"));
        QVERIFY(boxes.failure().isEmpty());
    }

    void transformKeepsIterateLongerThanQLineEditsDefault()
    {
        auto w = makeWindow(m_folder);
        field(*w, "entier")->setText(QString(3000, u'9'));
        field(*w, "ordrek")->setText(QStringLiteral("34338"));
        BoxAnswerer boxes;
        button(*w, "Command10")->click();
        QVERIFY(boxes.shown().isEmpty());
        // QLineEdit cuts text at 32767 characters unless its maximum length is raised. Here 9 to
        // the power 34338 has 32767 digits, and 3000 times that has 32771, so a field with the
        // default limit would lose the last four.
        QVERIFY(field(*w, "entier")->text().size() > 32767);
    }

    void transformRefusesBadFields_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("power");
        QTest::newRow("letter in p") << "78a9" << "3";
        QTest::newRow("sign in p") << "-789" << "3";
        QTest::newRow("markup in p") << "<b>7</b>" << "3";
        // The escape takes exactly four hex digits, so the string is 7, the character U+0001, then
        // 9.
        QTest::newRow("control character") << QString("7\u00019") << "3";
        QTest::newRow("empty power") << "789" << "";
        QTest::newRow("letters as power") << "789" << "abc";
        // One more than the power that the previous test uses with success, so the two together
        // fix the upper limit at 34338.
        QTest::newRow("power too large") << "789" << "34339";
        QTest::newRow("power beyond 32 bits") << "789" << "99999999999";
    }
    void transformRefusesBadFields()
    {
        QFETCH(QString, p);
        QFETCH(QString, power);
        auto w = makeWindow(m_folder);
        field(*w, "entier")->setText(p);
        field(*w, "ordrek")->setText(power);
        BoxAnswerer boxes;
        button(*w, "Command10")->click();
        QCOMPARE(boxes.shown().size(), 1);
        // The title repeats the power as typed, even when it is not a usable number.
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Transformations selvanes, k = ") + power);
        QVERIFY(!boxes.shown()[0].text.isEmpty());
        // A refusal must leave both fields untouched, so that the user can correct the entry.
        QCOMPARE(field(*w, "entier")->text(), p);
        QCOMPARE(field(*w, "ordrek")->text(), power);
    }

    void clearingEmptiesThePaneAndQuitCloses()
    {
        auto w = makeWindow(m_folder);
        w->port().setPane("quelque chose\r\nsur deux lignes");
        // The CR LF pair must come back as one line break, not as two.
        QCOMPARE(pane(*w)->toPlainText(), QStringLiteral("quelque chose\nsur deux lignes"));
        button(*w, "Command1")->click();
        QVERIFY(pane(*w)->toPlainText().isEmpty());
        // A second click checks that clearing an already empty pane does no harm.
        button(*w, "Command1")->click();
        QVERIFY(pane(*w)->toPlainText().isEmpty());
        QVERIFY(w->isVisible());
        button(*w, "Quitter")->click();
        // The window object must outlive its closing, since w still owns it and is read here.
        QVERIFY(!w->isVisible());
    }

    void stampsWriteTheDateInTheUsersLocaleOrInFrench_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("C") << QLocale::c() << "18/12/2026 16:19:16";
        QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << "18/12/2026 16:19:16";
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "18/12/2026 16:19:16";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/18/26 16:19:16";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "18.12.26 16:19:16";
    }
    // The locale is passed in as an argument, so all the rows run in one process whatever its own
    // locale. Day 18 cannot be a month, which makes a swap of day and month visible.
    void stampsWriteTheDateInTheUsersLocaleOrInFrench()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, stamp);
        const QDateTime moment(QDate(2026, 12, 18), QTime(16, 19, 16));
        const velorin::Stamp written = WindowPort::stampOf(moment, system);
        QCOMPARE(QString::fromStdString(written.text), stamp);
        // Both sides come from the same moment, so the check holds in any time zone.
        QCOMPARE(written.seconds, moment.toSecsSinceEpoch());
    }

    // The test command runs this suite under C.UTF-8 and under fr_FR.UTF-8: French dates in both.
    void dateEtHeureReadsFrenchUnderTheTestLocales()
    {
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        button(*w, "Command14")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral(" Transformations selvanes sur les entiers"));
        // The time comes from the running clock, so only its shape can be checked. The four-digit
        // year and the slashes tell the French form from 12/18/26 and 18.12.26.
        static const QRegularExpression french(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
        QVERIFY2(french.match(boxes.shown()[0].text).hasMatch(), qPrintable(boxes.shown()[0].text));
    }

    void messageBoxesShowExactTexts()
    {
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        // The queued answer is written without the ampersand that marks the shortcut in the
        // button's text, &Non.
        boxes.queue({QStringLiteral("Non")});
        const auto answer = w->port().show({"", "ligne 1\r\n<b>ligne 2</b>", velorin::Buttons::YesNo});
        QCOMPARE(answer, velorin::Answer::No);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Velorin"));
        // Tags and line ends must come back unchanged: the text is data to display, not markup to
        // interpret.
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("ligne 1\r\n<b>ligne 2</b>"));
        QCOMPARE(boxes.shown()[0].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));

        // A text far too long for the screen: the box stays on the screen and scrolls.
        const std::string longText(60000, '7');
        boxes.queue({QStringLiteral("OK")});
        // Measured on the box itself, open and laid out, before it is answered: a box that never
        // showed fails the test rather than skipping the checks.
        bool fits = false;
        bool scrolls = false;
        // The lambda writes to the two local flags by reference while the box is open, so it must
        // be installed before show() is called, and the flags are read only after show() returns.
        boxes.inspectWith([&](QMessageBox& box) {
            const QRect screen = box.screen()->availableGeometry();
            fits = box.width() <= screen.width() && box.height() <= screen.height();
            // The scrolling view is recognised by its type and object name, so renaming that child
            // makes this check fail.
            scrolls = box.findChild<QPlainTextEdit*>(QStringLiteral("velorin_msgbox_text")) != nullptr;
        });
        w->port().show({"long", longText, velorin::Buttons::Ok});
        QCOMPARE(boxes.shown().size(), 2);
        // The whole text must reach the box; shortening it to fit the screen would fail here.
        QCOMPARE(boxes.shown()[1].text.size(), 60000);
        QVERIFY(fits);
        QVERIFY(scrolls);
    }
};

// Supplies the program's entry point for this suite. The .moc file included after it holds the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file; without it the program
// does not link.
VELORIN_WINDOW_TEST_MAIN(SelvaneTest)
#include "test_selvane.moc"
