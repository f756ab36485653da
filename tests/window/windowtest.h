#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "about.h"
#include "appsetup.h"
#include "selvane.h"
#include "testenvironment.h"

// With QT_ENABLE_HIGHDPI_SCALING=0, QT_FONT_DPI is the logical DPI at which point sizes become
// pixels; checks that the platform took it, so that a run at 144 dpi really is one.
inline bool fontDpiAsAsked()
{
    const QByteArray asked = qgetenv("QT_FONT_DPI");
    if (asked.isEmpty())
        return true;
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    std::printf("Logical DPI of the screen: %d\n", dpi);
    if (dpi == asked.toInt())
        return true;
    std::fprintf(stderr, "This suite must run at %s dpi, but the screen has %d.\n", asked.constData(), dpi);
    return false;
}

// Window tests run on the offscreen platform, with the program's own look, and each gets an
// application folder of its own so that result files never leak between tests. QApplication
// sets the C library's locale from the environment, as in the program.
#define VELORIN_WINDOW_TEST_MAIN(TestClass)                                   \
    int main(int argc, char* argv[])                                         \
    {                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                             \
        QApplication app(argc, argv);                                        \
        if (!velorin::test::localeAsAsked() || !fontDpiAsAsked())            \
            return 1;                                                        \
        configureApplication(app);                                           \
        TestClass test;                                                      \
        return QTest::qExec(&test, argc, argv);                              \
    }

// The main window on the given application folder, shown as the user first sees it.
inline std::unique_ptr<Selvane> makeWindow(const QString& folder)
{
    auto window = std::make_unique<Selvane>(folder.toStdString());
    window->show();
    return window;
}
inline std::unique_ptr<Selvane> makeWindow(const QTemporaryDir& folder) { return makeWindow(folder.path()); }

// The controls, found as the user knows them: by their names.
inline QLineEdit* field(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }
inline QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }
inline QAction* action(QWidget& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }
inline QPlainTextEdit* pane(QWidget& w) { return w.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1")); }

// Opens the box, then once it is the active window runs act on it (keys, clicks), which must
// answer it; a box that act leaves open is closed after 3 s and the answer is Ok, with a warning.
inline velorin::Answer answerWhileShown(Selvane& w, const velorin::Message& message, const std::function<void(QMessageBox&)>& act)
{
    QTimer poll;
    bool timedOut = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        if (!QTest::qWaitForWindowActive(box))
            qWarning("the box never became the active window");
        act(*box);
        QTimer::singleShot(3000, box, [box, &timedOut] {
            timedOut = true;
            box->done(QMessageBox::Cancel);
        });
    });
    poll.start(5);
    const velorin::Answer answer = w.port().show(message);
    if (timedOut)
        qWarning("the keys did not answer the box");
    return timedOut ? velorin::Answer::Ok : answer;
}
// The pane as the widget gives it, with LF between lines.
inline QString paneText(QWidget& w) { return pane(w)->toPlainText(); }

// Runs check on the About box once it is the modal window, then closes it with "Fermer".
inline void whileAboutIsOpen(std::function<void(About&)> check)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        auto* about = qobject_cast<About*>(QApplication::activeModalWidget());
        if (!about || !about->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        check(*about);
        button(*about, "cmdOK")->click();
    });
    timer->start();
}

// A file's bytes as they are on disk; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends the test program with a message when the scope it guards has not ended within `limit`. A
// command that blocks the window blocks its event loop too, so nothing but another thread can
// see it; without the guard the test would wait for CTest's timeout.
class FreezeGuard {
public:
    FreezeGuard(std::string what, std::chrono::seconds limit)
        : m_watch([what = std::move(what), limit](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any ended;
              std::unique_lock lock(mutex);
              if (!ended.wait_for(lock, stop, limit, [] { return false; }) && !stop.stop_requested()) {
                  std::fprintf(stderr, "FAIL: %s still blocks the window after %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }

private:
    std::jthread m_watch; // asked to stop and joined when the guarded scope ends
};
