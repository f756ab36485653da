/*
 * Drives the reference side of the window: the table of narcissistic numbers, the help texts, the
 * web links and the About box. initTestCase() first sends the settings to a temporary folder,
 * registers m_browser for web addresses and copies the data files to where the windows look for
 * them. init() then clears the caught addresses and the site setting before each test and each
 * data row. Code that looks at the About box is handed to whileAboutIsOpen() before the action
 * that opens it, because that action returns once the box has closed.
 */
#include <filesystem>
#include <functional>
#include <memory>

#include <sys/stat.h>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QUrl>

#include "about.h"
#include "boxanswerer.h"
#include "selvane.h"
#include "windowtest.h"

// Stands for the browser: QDesktopServices hands it every http and https page to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // In the order they were opened, so a test can check both which pages were asked for and how
    // many times.
    QStringList urls;
public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it must stay a
    // slot taking one QUrl, and a new name must be given to setUrlHandler() as well.
    void open(const QUrl& url) { urls << url.toString(); }
};

class ReferenceTest : public QObject {
    Q_OBJECT

private:
    // The name must be that of a label inside w, since the result of findChild() is used directly.
    static QString labelText(QWidget& w, const char* name) { return w.findChild<QLabel*>(QLatin1String(name))->text(); }

    static QPoint centred(const About& about)
    {
        // Differences of whole pixels are whole twips: halve, truncate, back to pixels.
        const QRect screen = about.screen()->geometry();
        const int t = About::kTwipsPerPixel;
        // The division truncates toward zero: 7 pixels to spare put the box 3 pixels in, and a box
        // 7 pixels too large starts at -3. The screen's own origin is added so that the result
        // also holds on a second screen.
        return {screen.x() + (screen.width() - about.width()) * t / 2 / t,
                screen.y() + (screen.height() - about.height()) * t / 2 / t};
    }

    // Writes the site setting where the window reads it. A null value removes the key, which
    // brings the default site back.
    static void setWebBase(const QVariant& value)
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velorin"), QStringLiteral("Velorin"));
        if (value.isNull())
            settings.remove(QStringLiteral("web/base"));
        else
            settings.setValue(QStringLiteral("web/base"), value);
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_settings;
    // QDesktopServices keeps a pointer to this object, so it has to live until cleanupTestCase()
    // has removed the handlers.
    UrlCatcher m_browser;

private slots:
    void initTestCase()
    {
        // Has to come before the first QSettings object, as it affects those made later. Without
        // it setWebBase() would change the settings of the user who runs the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        // Copies, so the windows work in the temporary folder and not on the source data.
        for (const char* name : {"amstrong.txt", "amstrong2.txt", "amstrong3.txt"})
            QVERIFY(QFile::copy(QStringLiteral(VELORIN_DATA_DIR "/") + QLatin1String(name), m_folder.filePath(QLatin1String(name))));
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    void init()
    {
        // Addresses left from an earlier test would upset the exact lists compared below.
        m_browser.urls.clear();
        setWebBase(QVariant());
    }

    void orderThreeFillsTheStartPointTheBoxAndThePane()
    {
        auto w = makeWindow(m_folder);
        // The leading zero does not change the order, 3, but the box title shows the field as
        // typed.
        field(*w, "ordrek")->setText(QStringLiteral("03"));
        BoxAnswerer boxes;
        button(*w, "Command9")->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Nombre(s) narcissique(s) parfait(s) d'ordre 03"));
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("153, 370, 371, 407;"));
        // The start point takes the first number of the row, replacing the 17 it holds in a new
        // window.
        QCOMPARE(field(*w, "elem")->text(), QStringLiteral("153"));
        QCOMPARE(paneText(*w), QStringLiteral("153, 370, 371, 407;"));
    }

    void orderFieldOfAnyTextChangesNothingElse_data()
    {
        QTest::addColumn<QString>("power");
        // True where the text reads as a number. None of these numbers has a row, so the box comes
        // up empty, while a text that is no number gets a box saying so.
        QTest::addColumn<bool>("number");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letters") << QStringLiteral("abc") << false;
        QTest::newRow("markup") << QStringLiteral("<b>3</b>") << false;
        QTest::newRow("control character") << QStringLiteral("3\u0001") << false;
        // A full-width 3 is a digit for Unicode but not for this field.
        QTest::newRow("non-ASCII") << QStringLiteral("３") << false;
        QTest::newRow("32768 digits") << QString(32768, u'9') << true;
        QTest::newRow("huge power") << QStringLiteral("99999999999999999999") << true;
        QTest::newRow("2.5") << QStringLiteral("2.5") << true;
    }
    void orderFieldOfAnyTextChangesNothingElse()
    {
        QFETCH(QString, power);
        QFETCH(bool, number);
        auto w = makeWindow(m_folder);
        w->port().setPane("ancien");
        field(*w, "ordrek")->setText(power);
        BoxAnswerer boxes;
        button(*w, "Command9")->click();
        QCOMPARE(boxes.shown().size(), 1);
        // One comparison serves both cases: an empty box for a number, some text for anything
        // else.
        QCOMPARE(boxes.shown()[0].text.isEmpty(), number);
        QCOMPARE(field(*w, "elem")->text(), QStringLiteral("17"));
        QCOMPARE(field(*w, "ordrek")->text(), power);
        // A number clears the pane even though it has no row, and a refused text leaves the pane
        // as it was.
        QCOMPARE(paneText(*w), number ? QString() : QStringLiteral("ancien"));
    }

    void fullTableShowsTheThreeFilesAndAllEightyEightNumbers()
    {
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        // One answer for each of the first two boxes, which ask whether to go on. The third has a
        // single button.
        boxes.queue({QStringLiteral("Oui"), QStringLiteral("Oui")});
        button(*w, "Command12")->click();
        QCOMPARE(boxes.shown().size(), 3);
        QCOMPARE(boxes.shown()[0].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
        QCOMPARE(boxes.shown()[2].buttons.size(), 1);
        QString all;
        for (const auto& box : boxes.shown())
            all += box.text;
        QVERIFY(all.contains(QStringLiteral("à 2 chiffres")));
        // Every listed number after its "k=…" order, 0 apart.
        int numbers = 0;
        for (const QString& line : all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // Takes what follows the first " : ". A line without that separator gives an empty
            // string, which split() turns into one empty item, so the test for emptiness must come
            // before front().
            const QString list = line.section(QStringLiteral(" : "), 1);
            for (const QString& n : list.split(QStringLiteral(", ")))
                numbers += !n.isEmpty() && n.front().isDigit() && n != QLatin1String("0");
        }
        // There are 88 narcissistic numbers in base ten when 0 is left out.
        QCOMPARE(numbers, 88);
        // A copy, because replace() changes the string it is called on. The pane keeps the text of
        // the first box, and its plain text has a bare LF where the box has a CR LF.
        QString first = boxes.shown()[0].text;
        QCOMPARE(paneText(*w), first.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(boxes.failure().isEmpty());
    }

    void helpTextsReplaceThePaneOrShowTheirBox()
    {
        auto w = makeWindow(m_folder);
        action(*w, "mnuInfo")->trigger();
        // Triggered twice on purpose: were the text added to the pane rather than put in place of
        // it, the count of 9 lines would double.
        action(*w, "mnuInfo")->trigger();
        QCOMPARE(paneText(*w).split(QLatin1Char('\n')).size(), 9);
        field(*w, "ordrek")->setText(QString());
        BoxAnswerer boxes;
        button(*w, "Principe")->click();
        QCOMPARE(boxes.shown().size(), 1);
        // With the power field empty, the title stops right after its "k= ".
        QVERIFY(boxes.shown()[0].title.endsWith(QStringLiteral("Puissance k= ")));
        QCOMPARE(boxes.shown()[0].text.count(QStringLiteral("\r\n")), 2);
        // The help shown in a box leaves the help text in the pane alone.
        QCOMPARE(paneText(*w).split(QLatin1Char('\n')).size(), 9);
        QVERIFY(m_browser.urls.isEmpty());
    }

    void eachLinkOpensItsPageOnceWhateverTheFieldsHold()
    {
        auto w = makeWindow(m_folder);
        // Markup, a quote and an ampersand would show up in the addresses if a field's text ever
        // got into them.
        for (const char* name : {"entier", "ordrek", "elem"})
            field(*w, name)->setText(QStringLiteral("<b>x</b> \" & calc.exe"));
        BoxAnswerer boxes;
        button(*w, "Command16")->click();
        button(*w, "Command17")->click();
        button(*w, "Command18")->click();
        action(*w, "mnuHtml")->trigger();
        QCOMPARE(m_browser.urls, (QStringList{QStringLiteral("https://kaldor.example/mathfon/selvane.php"),
                                              QStringLiteral("https://kaldor.example/index.php"),
                                              QStringLiteral("https://kaldor.example/systdyn.php"),
                                              QStringLiteral("https://kaldor.example/velorin.php")}));
        QVERIFY(boxes.shown().isEmpty());

        m_browser.urls.clear();
        bool stayedOpen = false;
        whileAboutIsOpen([&](About& about) {
            button(about, "Command1")->click();
            button(about, "Command2")->click();
            // Read inside the callback, while the box is up, and checked after the action returns.
            // It stays false if the callback never gets that far. Following a link must not close
            // the box.
            stayedOpen = about.isVisible() && QApplication::activeModalWidget() == &about;
        });
        action(*w, "mnuApropos")->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(m_browser.urls, (QStringList{QStringLiteral("https://kaldor.example/mathfon/selvane.php"),
                                              QStringLiteral("https://kaldor.example/systdyn.php")}));
    }

    void theSettingChoosesTheSiteAndABadOneShowsTheAddress()
    {
        auto w = makeWindow(m_folder);
        // Set after the window was made, so the click has to read the setting itself. The base
        // ends in a slash, and the address must still have just one before the page name.
        setWebBase(QStringLiteral("http://localhost:8080/"));
        button(*w, "Command17")->click();
        QCOMPARE(m_browser.urls, QStringList{QStringLiteral("http://localhost:8080/index.php")});

        m_browser.urls.clear();
        // The catcher is registered for http and https alone, so an empty list is not enough here:
        // the box with the whole address shows that the page was not opened. This base has no
        // slash at its end, and one is put in.
        setWebBase(QStringLiteral("file:///etc"));
        BoxAnswerer boxes;
        button(*w, "Command18")->click();
        QVERIFY(m_browser.urls.isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("file:///etc/systdyn.php")));
    }

    // QSettings would wait in open() for ever on a pipe named Velorin.ini: the click takes the
    // default address instead, at once.
    void aSettingFileThatIsAPipeFreezesNothing()
    {
        const std::filesystem::path file = std::filesystem::path(m_settings.path().toStdString()) / "Velorin" / "Velorin.ini";
        std::filesystem::create_directories(file.parent_path());
        // mkfifo() fails if the name is taken, and an earlier setWebBase() may have left an
        // ordinary file there.
        std::filesystem::remove(file);
        QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        // Whatever happens below, no later test meets the pipe.
        const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> removed(
            &file, [](const std::filesystem::path* pipe) { std::filesystem::remove(*pipe); });
        auto w = makeWindow(m_folder);
        BoxAnswerer boxes;
        {
            // The inner block limits the watch to the click, so making the window does not count
            // toward the 20 seconds.
            const FreezeGuard guard("a Velorin.ini that is a pipe", std::chrono::seconds(20));
            button(*w, "Command17")->click();
        }
        QCOMPARE(m_browser.urls, QStringList{QStringLiteral("https://kaldor.example/index.php")});
        QVERIFY(boxes.shown().isEmpty());
    }

    void aboutShowsItsTextsCentredAfterEveryOpening()
    {
        auto w = makeWindow(m_folder);
        QString seen;
        whileAboutIsOpen([&](About& about) {
            // Joined with bars so that one comparison covers the title and all three labels.
            seen = about.windowTitle() + u'|' + labelText(about, "lblApplication") + u'|' + labelText(about, "lblHeading")
                 + u'|' + labelText(about, "lblCopyright");
            QCOMPARE(about.objectName(), QStringLiteral("About"));
            QCOMPARE(about.pos(), centred(about));
            QVERIFY(about.isModal());
            QCOMPARE(about.windowModality(), Qt::ApplicationModal);
            about.move(about.pos() + QPoint(37, 23)); // the next opening centres it again
        });
        action(*w, "mnuApropos")->trigger();
        QCOMPARE(seen, QStringLiteral("À propos|NOMBRES NARCISSIQUES PARFAITS|Itérations sur les entiers: TRANSFORMATIONS SELVANES."
                                      "|Copyright © 2006-2007 Orvalen"));
        auto* about = w->findChild<About*>(QStringLiteral("About"));
        // Closing the box unloads it but keeps the object as a child of the window, so it can be
        // found and used again.
        QVERIFY(about && !about->isVisible() && !about->isLoaded());

        QPoint second;
        whileAboutIsOpen([&](About& box) { second = box.pos(); });
        action(*w, "mnuApropos")->trigger();
        // The second opening used the same object instead of making another. Its position shows
        // that the move made during the first one was forgotten.
        QCOMPARE(w->findChildren<About*>().size(), 1);
        QCOMPARE(second, centred(*about));

        // A caller that leaves a property alone sees its placeholder, even after earlier openings.
        QStringList labels;
        whileAboutIsOpen([&](About& box) {
            labels << labelText(box, "lblApplication") << labelText(box, "lblHeading") << labelText(box, "lblCopyright");
        });
        // Sets one property and opens the box directly, without the window's action, which fills
        // in the other two.
        about->Application("seule");
        about->Display();
        QCOMPARE(labels, (QStringList{QStringLiteral("seule"), QStringLiteral("- Heading -"), QStringLiteral("- Copyright -")}));
    }

    // Run at 144 dpi by the test command too: point sizes would grow there and push the labels'
    // texts out of their places and over each other.
    void aboutLabelsHoldTheirTexts()
    {
        auto w = makeWindow(m_folder);
        QList<QRect> drawn;
        whileAboutIsOpen([&](About& about) {
            for (const char* name : {"lblHeading", "lblApplication", "lblCopyright"}) {
                auto* label = about.findChild<QLabel*>(QLatin1String(name));
                const QRect room = label->contentsRect();
                // The height of 10000 leaves room for however many lines the wrapped text needs,
                // so a text too tall for its label gives a rectangle that sticks out of it.
                const QRect text = QFontMetrics(label->font()).boundingRect(QRect(room.x(), room.y(), room.width(), 10000),
                                                                            int(label->alignment()) | Qt::TextWordWrap,
                                                                            label->text());
                QVERIFY2(room.contains(text), name);
                // From the label's own coordinates to those of the box, where the three texts can
                // be compared with one another.
                drawn << text.translated(label->pos());
            }
        });
        action(*w, "mnuApropos")->trigger();
        // A failed check inside the callback leaves it early. Three rectangles show that all
        // labels were measured, and that the indexes below exist.
        QCOMPARE(drawn.size(), 3);
        QVERIFY(!drawn[0].intersects(drawn[1]));
        QVERIFY(!drawn[1].intersects(drawn[2]));
        QVERIFY(!drawn[0].intersects(drawn[2]));
    }

    void aboutLayoutFontsAndTabOrder()
    {
        auto w = makeWindow(m_folder);
        // Turns pixels back into twips, the unit in which the expected positions are written. The
        // comparisons are exact, so those values must be whole multiples of kTwipsPerPixel.
        const auto twips = [](QWidget& widget) {
            const int t = About::kTwipsPerPixel;
            const QRect r = widget.geometry();
            return QRect(r.x() * t, r.y() * t, r.width() * t, r.height() * t);
        };
        whileAboutIsOpen([&](About& about) {
            QCOMPARE(about.size(), QSize(312, 270));
            auto* heading = about.findChild<QLabel*>(QStringLiteral("lblHeading"));
            auto* application = about.findChild<QLabel*>(QStringLiteral("lblApplication"));
            QCOMPARE(twips(*heading), QRect(0, 240, 4695, 855));
            // 13.5 points at 96 dpi, in pixels whatever the desktop's font DPI.
            QCOMPARE(QFontInfo(heading->font()).pixelSize(), 18);
            QVERIFY(!heading->font().bold());
            QCOMPARE(QFontInfo(application->font()).pixelSize(), 18);
            QVERIFY(application->font().bold());
            QVERIFY(heading->alignment() & Qt::AlignHCenter);
            QCOMPARE(twips(*about.findChild<QWidget*>(QStringLiteral("Line1"))).x(), 480);
            QCOMPARE(twips(*about.findChild<QWidget*>(QStringLiteral("Line2"))).y(), 2400);
            QCOMPARE(twips(*button(about, "Command1")), QRect(120, 2640, 3015, 615));
            QCOMPARE(twips(*button(about, "cmdOK")), QRect(3240, 2640, 1095, 495));
            QCOMPARE(twips(*button(about, "Command2")), QRect(120, 3360, 4455, 495));
            QCOMPARE(button(about, "cmdOK")->text(), QStringLiteral("Fermer"));
            QCOMPARE(button(about, "Command1")->text(), QStringLiteral("La page des transformations selvanes sur les entiers (site KALDOR)"));
            QCOMPARE(button(about, "Command2")->text(), QStringLiteral("La page des systèmes dynamiques (site KALDOR)"));
            for (const char* name : {"Command1", "Command2", "cmdOK"})
                QVERIFY2(button(about, name)->font().bold(), name);
            for (const char* name : {"Command1", "Command2"})
                QVERIFY2(button(about, name)->styleSheet().contains(QStringLiteral("rgb(255, 0, 255)")), name);
            // The style sheet only asks for the colour. A pixel near the corner, clear of the
            // text, shows that the button is really painted with it.
            const QImage image = button(about, "Command2")->grab().toImage();
            QCOMPARE(image.pixelColor(3, 3), QColor(255, 0, 255));

            const QStringList order{"lblHeading", "lblApplication", "lblCopyright", "cmdOK", "Command1", "Command2"};
            QWidget* current = heading;
            // The lines take no part in the tab order.
            for (int i = 1; i < order.size(); ++i) {
                // The focus chain also holds widgets that cannot take the focus, which is why the
                // labels appear in the expected order.
                do
                    current = current->nextInFocusChain();
                while (current->objectName().startsWith(QStringLiteral("Line")));
                QCOMPARE(current->objectName(), order[i]);
            }
            // The box's own focus widget: whether the platform has activated the window yet is a matter
            // of timing.
            QCOMPARE(about.focusWidget(), button(about, "cmdOK"));
        });
        // Everything above runs during this call, which opens the box.
        action(*w, "mnuApropos")->trigger();
    }
};

VELORIN_WINDOW_TEST_MAIN(ReferenceTest)
#include "test_reference.moc"
