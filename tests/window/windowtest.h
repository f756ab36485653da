#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "appsetup.h"
#include "selvane.h"

// Window tests run on the offscreen platform, with the program's own look, and each gets an
// application folder of its own so that result files never leak between tests.
#define VELORIN_WINDOW_TEST_MAIN(TestClass)                                   \
    int main(int argc, char* argv[])                                         \
    {                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                             \
        QApplication app(argc, argv);                                        \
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
// The pane as the widget gives it, with LF between lines.
inline QString paneText(QWidget& w) { return pane(w)->toPlainText(); }

// A file's bytes as they are on disk; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
