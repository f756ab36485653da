#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "appsetup.h"

// The main of the window benchmarks: the real window's look, on the offscreen platform.
#define VELORIN_WINDOW_BENCHMARK_MAIN()                                                            \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        configureApplication(app);                                                                 \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                    \
            return 1;                                                                              \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
