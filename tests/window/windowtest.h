#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "appsetup.h"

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
