// A soak of the real window: thousands of random clicks over every control, with random texts in
// the three fields and a random user answering every box. Nothing may crash or hang, the window
// must stay usable, and the result files may only grow by whole, true records.
//
// VELORIN_SOAK_COMMANDS sets the number of commands (3000 by default), VELORIN_SOAK_SEED the seed.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "randomanswerer.h"
#include "resultfiles.h"
#include "selvane.h"
#include "soaktexts.h"
#include "windowtest.h"

// Stands for the browser: QDesktopServices hands it every page, so that none really opens.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    int pages = 0;
public slots:
    void open(const QUrl&) { ++pages; }
};

// Aborts the run, saying what was running, when one command takes longer than a user would wait
// for it: a hang must end the test with a name, not time it out in silence.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void started(std::string what)
    {
        std::lock_guard lock(m_mutex);
        m_what = std::move(what);
        m_since = std::chrono::steady_clock::now();
        m_running = true;
    }
    void finished()
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (m_running && std::chrono::steady_clock::now() - m_since > m_limit) {
                std::fprintf(stderr, "soak: no return after %lld s from %s\n", static_cast<long long>(m_limit.count()), m_what.c_str());
                std::abort();
            }
        }
    }

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::steady_clock::time_point m_since;
    bool m_running = false;
    bool m_done = false;
    std::thread m_thread;
};

// The offscreen platform warns once per box that it cannot resize it; thousands of those lines
// would bury what the soak prints.
QtMessageHandler g_previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_previousHandler(type, context, message);
}

class SoakTest : public QObject {
    Q_OBJECT

private:
    static int environmentNumber(const char* name, int fallback)
    {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue(name, &ok);
        return ok && value > 0 ? value : fallback;
    }
    static QString shortened(const QString& text)
    {
        if (text.size() <= 24)
            return text;
        return text.left(12) + QStringLiteral("…(%1 chars)").arg(text.size());
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_settings;
    PageCatcher m_browser;

private slots:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(quietHandler);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        const QDir data(QStringLiteral(VELORIN_DATA_DIR));
        for (const QString& name : data.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), m_folder.filePath(name)));
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void randomCommandsOverEveryControl()
    {
        const int count = environmentNumber("VELORIN_SOAK_COMMANDS", 3000);
        const auto seed = static_cast<std::uint32_t>(environmentNumber("VELORIN_SOAK_SEED", 20061907));
        std::printf("soak: %d commands, seed %u (VELORIN_SOAK_COMMANDS, VELORIN_SOAK_SEED)\n", count, seed);
        std::fflush(stdout);

        std::mt19937 random(seed);
        SoakTexts texts(random);
        RandomAnswerer user(seed + 1);
        Watchdog watchdog(std::chrono::seconds(120));
        ResultFile files[] = {
            {m_folder.filePath(QStringLiteral("selvane.txt")).toStdString(), ResultFile::Kind::Cycle},
            {m_folder.filePath(QStringLiteral("cycle.txt")).toStdString(), ResultFile::Kind::Cycle},
            {m_folder.filePath(QStringLiteral("pfixe.txt")).toStdString(), ResultFile::Kind::FixedPoint},
        };

        QStringList controls;
        for (int i = 1; i <= 18; ++i)
            controls << QStringLiteral("Command%1").arg(i);
        controls << QStringLiteral("Principe") << QStringLiteral("mnuApropos") << QStringLiteral("mnuInfo") << QStringLiteral("mnuHtml");
        // The searches that take seconds between two questions at a power above 200 (up to
        // ~11 s for the fixed points at 32767): a few of them prove the point, more only cost time.
        const QStringList heavyAtLargePowers = {"Command3", "Command4", "Command5", "Command6", "Command2", "Command7"};
        int heavyLeft = 6;

        auto window = makeWindow(m_folder);
        QElapsedTimer total;
        total.start();
        struct Slow {
            qint64 ms;
            QString what;
        };
        std::vector<Slow> slowest;
        int quits = 0;
        for (int n = 0; n < count; ++n) {
            auto* entier = window->findChild<QLineEdit*>(QStringLiteral("entier"));
            auto* ordrek = window->findChild<QLineEdit*>(QStringLiteral("ordrek"));
            auto* elem = window->findChild<QLineEdit*>(QStringLiteral("elem"));
            // Now and then a field keeps what the last command left in it, as a user's would.
            if (random() % 3 != 0)
                entier->setText(texts.number());
            if (random() % 3 != 0)
                ordrek->setText(texts.power());
            if (random() % 3 != 0)
                elem->setText(texts.number());

            QString control = random() % 200 == 0 ? QStringLiteral("Quitter") : controls[random() % controls.size()];
            if (SoakTexts::isHeavyPower(ordrek->text()) && heavyAtLargePowers.contains(control)) {
                if (heavyLeft == 0)
                    control = QStringLiteral("Command10");
                else
                    --heavyLeft;
            }
            const QString what = QStringLiteral("#%1 %2 entier=%3 ordrek=%4 elem=%5")
                                     .arg(n)
                                     .arg(control, shortened(entier->text()), shortened(ordrek->text()), shortened(elem->text()));
            watchdog.started(what.toStdString());
            QElapsedTimer one;
            one.start();
            if (control.startsWith(QLatin1String("mnu")))
                window->findChild<QAction*>(control)->trigger();
            else
                window->findChild<QPushButton*>(control)->click();
            const qint64 ms = one.elapsed();
            watchdog.finished();
            slowest.push_back({ms, what});
            std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
            if (slowest.size() > 8)
                slowest.pop_back();

            QVERIFY2(user.failure().isEmpty(), qPrintable(what + QStringLiteral(": ") + user.failure()));
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(what + QStringLiteral(": a box stayed open")));
            for (ResultFile& file : files) {
                const QString wrong = file.check();
                QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));
            }
            if (control == QLatin1String("Quitter")) {
                QVERIFY2(!window->isVisible(), qPrintable(what + QStringLiteral(": Quitter left the window open")));
                ++quits;
                window = makeWindow(m_folder);
            }
            QVERIFY2(window->isVisible() && window->isEnabled(), qPrintable(what + QStringLiteral(": the window is gone")));
        }

        // Still usable: the first command of all still gives its answer.
        window->findChild<QLineEdit*>(QStringLiteral("entier"))->setText(QStringLiteral("789"));
        window->findChild<QLineEdit*>(QStringLiteral("ordrek"))->setText(QStringLiteral("3"));
        window->findChild<QPushButton*>(QStringLiteral("Command10"))->click();
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("entier"))->text(), QStringLiteral("1584"));

        std::printf("soak: %d commands in %.1f s; %d boxes (%d questions), %d clicks in the About box, %d pages, %d restarts after Quitter\n",
                    count, total.elapsed() / 1000.0, user.boxes(), user.questions(), user.aboutClicks(), m_browser.pages, quits);
        std::printf("soak: records written: selvane.txt %d, cycle.txt %d, pfixe.txt %d\n", files[0].records(), files[1].records(), files[2].records());
        for (const Slow& slow : slowest)
            std::printf("soak: slowest %6.2f s  %s\n", slow.ms / 1000.0, qPrintable(slow.what));
    }
};

VELORIN_WINDOW_TEST_MAIN(SoakTest)
#include "test_soak.moc"
