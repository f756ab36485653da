// Exceptions out of a command, and the busy cursor, met in the real window. A command's clock is
// the one part of the window that a test replaces: a clock that throws stands for any fault in the
// middle of a command (memory that runs out, a DecimalError of the arithmetic), and a clock that
// looks at the cursor shows what the user sees while the command computes.

#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

#include "about.h"
#include "arith/decimal.h"
#include "boxanswerer.h"
#include "reference/abouttexts.h"
#include "selvane.h"
#include "textpane.h"
#include "windowtest.h"

namespace {

// What the user sees of the cursor: the busy cursor, or none over the window's own.
QString cursorNow()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("normal");
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy") : QStringLiteral("other");
}

const QString kCaption = QStringLiteral("Transformations selvanes. Nombres narcissiques parfaits (Orvalen)  2006-2007");
const QString kLeft = QStringLiteral("\r\nLes champs restent tels que la commande les a laissés ; aucun fichier de résultats "
                                     "ne garde d'enregistrement incomplet.");

} // namespace

enum class Fault { OutOfMemory, Decimal, Runtime, NotAnException };
Q_DECLARE_METATYPE(Fault)

namespace {

[[noreturn]] void raise(Fault fault)
{
    switch (fault) {
    case Fault::OutOfMemory:
        throw std::bad_alloc();
    case Fault::Decimal:
        // The arithmetic's own exception, with its own message.
        velorin::Maxi("12", "1x");
        break;
    case Fault::Runtime:
        throw std::runtime_error("horloge arrêtée");
    case Fault::NotAnException:
        break;
    }
    throw 42;
}

// The address space that this process holds now, in bytes.
rlim_t addressSpace()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    }
    return 0;
}

// While it lives, this process may hold at most `more` bytes of address space beyond what it
// holds now: beyond that, every allocation fails, as when memory runs out.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t more)
    {
        ::getrlimit(RLIMIT_AS, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = addressSpace() + more;
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_before); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_before{};
};

} // namespace

// Stands for the browser, and notes the cursor at the moment a page is opened.
class CursorAtOpen : public QObject {
    Q_OBJECT
public:
    QStringList cursors;
public slots:
    void open(const QUrl&) { cursors << cursorNow(); }
};

class CommandFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // The exception ends the command, not the program: a box says what happened, the fields are as
    // the command left them, a record already appended is whole and none is half-written, the busy
    // cursor is gone, and the window goes on working.
    void anExceptionEndsTheCommandInABox_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("failingCall"); // of the clock, from 1
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("text");    // of the last box
        QTest::addColumn<QString>("file");    // the result file and
        QTest::addColumn<QByteArray>("bytes"); // what it holds then ("absent": no file)
        const QByteArray record789 = " Puissance k= 3. Pour 789: Convergence vers le CYCLE d'ORDRE 1:\r\n(153)\r\n"
                                     "Points extr\xEAmes du cycle: 153, 153 nombre de chiffres maximum: 3\r\n";
        QTest::newRow("memory runs out after the record of Command4")
            << "Command4" << Fault::OutOfMemory << 2 << QStringList()
            << "Mémoire insuffisante pour « Recherche de CYCLES  (1.000.000 itérations) » : la commande a été interrompue." + kLeft
            << "cycle.txt" << record789;
        QTest::newRow("a DecimalError at the start of Command3")
            << "Command3" << Fault::Decimal << 1 << QStringList()
            << "La commande « Recherche de CYCLES  (100.000 itérations) » a été interrompue par une erreur : un chiffre était "
               "attendu, pas « x »." + kLeft
            << "selvane.txt" << QByteArray("absent");
        QTest::newRow("an error in Date et Heure")
            << "Command14" << Fault::Runtime << 1 << QStringList()
            << "La commande « Date et Heure » a été interrompue par une erreur : horloge arrêtée." + kLeft << "pfixe.txt"
            << QByteArray("absent");
        QTest::newRow("something that is no exception class, after the fixed-point question")
            << "Command5" << Fault::NotAnException << 1 << QStringList{QStringLiteral("Oui")}
            << "La commande « Recherche des POINTS FIXES  (si k chiffres, nombres narcissiques parfaits) » a été "
               "interrompue par une erreur inattendue." + kLeft
            << "pfixe.txt" << QByteArray("absent");
        QTest::newRow("memory runs out after the fixed points were appended")
            << "Command5" << Fault::OutOfMemory << 2 << QStringList{QStringLiteral("Oui")}
            << "Mémoire insuffisante pour « Recherche des POINTS FIXES  (si k chiffres, nombres narcissiques parfaits) » : "
               "la commande a été interrompue." + kLeft
            << "pfixe.txt" << QByteArray("Ordre 3, points fixes:\r\n370, \r\nOrdre 3, points fixes:\r\n407, \r\n"
                                         "Ordre 3, points fixes:\r\n153, \r\nOrdre 3, points fixes:\r\n371, \r\n");
    }
    void anExceptionEndsTheCommandInABox()
    {
        QFETCH(QString, control);
        QFETCH(Fault, fault);
        QFETCH(int, failingCall);
        QFETCH(QStringList, answers);
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        w->port().setPane("ancien");
        int calls = 0;
        QStringList cursorsWhileComputing;
        w->setClock([&] {
            cursorsWhileComputing << cursorNow();
            if (++calls == failingCall)
                raise(fault);
            return velorin::Stamp{"18/12/2026 10:00:00", 1000};
        });
        BoxAnswerer boxes;
        QStringList cursorsInBoxes;
        boxes.inspectWith([&](QMessageBox&) { cursorsInBoxes << cursorNow(); });
        boxes.queue(answers);
        button(*w, qPrintable(control))->click();

        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QCOMPARE(boxes.shown().size(), answers.size() + 1);
        QCOMPARE(boxes.shown().last().title, kCaption);
        QCOMPARE(boxes.shown().last().text, text);
        QCOMPARE(boxes.shown().last().buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(calls, failingCall);
        QCOMPARE(cursorsWhileComputing, QStringList(failingCall, QStringLiteral("busy")));
        QCOMPARE(cursorsInBoxes, QStringList(boxes.shown().size(), QStringLiteral("normal")));
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("789"));
        QCOMPARE(field(*w, "ordrek")->text(), QStringLiteral("3"));
        QCOMPARE(field(*w, "elem")->text(), QStringLiteral("17"));
        QCOMPARE(w->pane()->exactText(), QStringLiteral("ancien"));
        if (bytes == "absent")
            QVERIFY(!QFile::exists(folder.filePath(file)));
        else
            QCOMPARE(fileBytes(folder.filePath(file)), bytes);

        // The window goes on: the same command runs to its end, and another one too.
        w->setClock([] { return velorin::Stamp{"18/12/2026 10:00:00", 1000}; });
        boxes.clear();
        boxes.queue(answers);
        button(*w, qPrintable(control))->click();
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QVERIFY(!boxes.shown().isEmpty());
        QVERIFY(!boxes.shown().last().text.contains(QStringLiteral("interrompue")));
        boxes.clear();
        button(*w, "Command10")->click();
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("1584"));
        QVERIFY(w->isVisible());
    }

    // The largest record (k = 280 from 3, 85 MB) when memory really runs out: while the core
    // builds the record, or while the window builds its second box. Either way a box says so, the
    // file holds the whole record or nothing, and the window goes on. (Not under AddressSanitizer,
    // whose shadow memory takes more address space than any limit leaves.)
    void memoryRunsOutForReal_data()
    {
        QTest::addColumn<int>("megabytes"); // of address space beyond what the window holds
        QTest::addColumn<bool>("written");  // whether the record reached the file
        QTest::newRow("the record cannot be built") << 60 << false;
        QTest::newRow("its second box cannot be built") << 200 << true;
    }
    void memoryRunsOutForReal()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit would leave");
#else
        QFETCH(int, megabytes);
        QFETCH(bool, written);
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        field(*w, "entier")->setText(QStringLiteral("3"));
        field(*w, "ordrek")->setText(QStringLiteral("280"));
        w->port().setPane("ancien");
        BoxAnswerer boxes;
        boxes.queue(QStringList(58, QStringLiteral("Oui")));
        {
            const AddressSpaceLimit limit(static_cast<rlim_t>(megabytes) << 20);
            button(*w, "Command4")->click();
        }
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QCOMPARE(boxes.shown().last().text,
                 "Mémoire insuffisante pour « Recherche de CYCLES  (1.000.000 itérations) » : la commande a été interrompue." + kLeft);
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("3"));
        QCOMPARE(field(*w, "ordrek")->text(), QStringLiteral("280"));
        QCOMPARE(w->pane()->exactText(), QStringLiteral("ancien"));
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
        if (written) {
            const QByteArray bytes = fileBytes(folder.filePath(QStringLiteral("cycle.txt")));
            QCOMPARE(bytes.size(), 85101176);
            QVERIFY(bytes.startsWith(" Puissance k= 280. Pour 3: Convergence vers le CYCLE d'ORDRE 314024:\r\n("));
            QVERIFY(bytes.endsWith(" nombre de chiffres maximum: 269\r\n"));
        } else {
            QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("cycle.txt"))));
        }
        field(*w, "entier")->setText(QStringLiteral("789"));
        field(*w, "ordrek")->setText(QStringLiteral("3"));
        button(*w, "Command10")->click();
        QCOMPARE(field(*w, "entier")->text(), QStringLiteral("1584"));
#endif
    }

    // The busy cursor shows while a command computes between its boxes, never over a box, and is
    // gone when the command ends.
    void theBusyCursorShowsWhileACommandComputes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("boxCount");
        QTest::newRow("a question, then the cycle") << "Command3" << "179" << "18" << QStringList{QStringLiteral("Oui")} << 3;
        QTest::newRow("the record in the pane") << "Command4" << "789" << "3" << QStringList() << 2;
        QTest::newRow("the fixed points") << "Command5" << "789" << "4" << QStringList{QStringLiteral("Oui")} << 3;
    }
    void theBusyCursorShowsWhileACommandComputes()
    {
        QFETCH(QString, control);
        QFETCH(QString, p);
        QFETCH(QString, power);
        QFETCH(QStringList, answers);
        QFETCH(int, boxCount);
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        field(*w, "entier")->setText(p);
        field(*w, "ordrek")->setText(power);
        QStringList cursorsWhileComputing;
        w->setClock([&] {
            cursorsWhileComputing << cursorNow();
            return velorin::Stamp{"18/12/2026 10:00:00", 1000};
        });
        BoxAnswerer boxes;
        QStringList cursorsInBoxes;
        boxes.inspectWith([&](QMessageBox&) { cursorsInBoxes << cursorNow(); });
        boxes.queue(answers);
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
        button(*w, qPrintable(control))->click();
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QCOMPARE(boxes.shown().size(), boxCount);
        QCOMPARE(cursorsWhileComputing, (QStringList{QStringLiteral("busy"), QStringLiteral("busy")}));
        QCOMPARE(cursorsInBoxes, QStringList(boxCount, QStringLiteral("normal")));
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
    }

    // The About box waits for the user without the busy cursor; its buttons' commands run as the
    // window's do, with the busy cursor while they work, and the cursor is the window's own after.
    void theAboutBoxAndItsButtons()
    {
        const QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        CursorAtOpen browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QTemporaryDir folder;
        auto w = makeWindow(folder);
        QString whileOpen;
        whileAboutIsOpen([&](About& about) {
            whileOpen = cursorNow();
            button(about, "Command1")->click();
            button(about, "Command2")->click();
        });
        BoxAnswerer boxes;
        action(*w, "mnuApropos")->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(whileOpen, QStringLiteral("normal"));
        QCOMPARE(browser.cursors, (QStringList{QStringLiteral("busy"), QStringLiteral("busy")}));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
    }

    // An exception out of a button of the About box ends that button's command in a box that
    // belongs to the About box, which stays open and working.
    void anExceptionInTheAboutBox_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("text");
        const QString link = QString::fromUtf8(velorin::kAboutSelvaneLink.data(), qsizetype(velorin::kAboutSelvaneLink.size()));
        QTest::newRow("memory") << Fault::OutOfMemory << "Mémoire insuffisante pour « " + link + " » : la commande a été interrompue." + kLeft;
        QTest::newRow("DecimalError") << Fault::Decimal
                                      << "La commande « " + link + " » a été interrompue par une erreur : un chiffre était attendu, pas « x »." + kLeft;
    }
    void anExceptionInTheAboutBox()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, text);
        About about([fault](QWidget*, velorin::WebPage) { raise(fault); });
        BoxAnswerer boxes;
        QString owner;
        boxes.inspectWith([&](QMessageBox& box) { owner = box.parentWidget() ? box.parentWidget()->objectName() : QString(); });
        bool stillOpen = false;
        whileAboutIsOpen([&](About& open) {
            button(open, "Command1")->click();
            stillOpen = open.isVisible();
        });
        about.Display();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, kCaption);
        QCOMPARE(boxes.shown()[0].text, text);
        QCOMPARE(owner, QStringLiteral("About"));
        QVERIFY(stillOpen);
        QVERIFY(!about.isVisible());
        QCOMPARE(cursorNow(), QStringLiteral("normal"));
    }
};

VELORIN_WINDOW_TEST_MAIN(CommandFaultsTest)
#include "test_commandfaults.moc"
