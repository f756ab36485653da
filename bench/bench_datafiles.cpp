// The last line of a list file, read from the end, against the reader that went through the whole
// file from its start (the test model). The files are sparse, so that they cost no disk: 64 MB
// ending with a short line, and 2 GB with no line end at all, refused once 16 MB have been read
// back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/datafile.h"
#include "models/lastlinemodel.h"

namespace {

namespace fs = std::filesystem;

// A sparse file of `bytes` zeros followed by `tail`, made once per program run.
fs::path sparseFile(const std::string& name, std::uintmax_t bytes, const std::string& tail)
{
    const fs::path file = fs::temp_directory_path() / ("velorin_bench_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(file, std::ios::binary).close();
    fs::resize_file(file, bytes);
    std::ofstream(file, std::ios::binary | std::ios::app) << tail;
    return file;
}

const fs::path& shortLastLine()
{
    static const fs::path file = sparseFile("Listenbre3.txt", std::uintmax_t{64} << 20, "\r\n111;112;113;\r\n");
    return file;
}

const fs::path& hugeLastLine()
{
    static const fs::path file = sparseFile("Listenbre4.txt", std::uintmax_t{2} << 30, "");
    return file;
}

void BM_LastLineOf64MB(benchmark::State& state)
{
    for (auto _ : state) {
        const velorin::LastLine last = velorin::readLastLine(shortLastLine(), velorin::kMaxDataFileBytes);
        if (last.line != "111;112;113;")
            state.SkipWithError("wrong last line");
    }
}
BENCHMARK(BM_LastLineOf64MB)->Unit(benchmark::kMicrosecond);

void BM_LastLineOf64MBReference(benchmark::State& state)
{
    for (auto _ : state) {
        const auto last = velorin::test::lastLineModel(shortLastLine(), velorin::kMaxDataFileBytes);
        if (last != "111;112;113;")
            state.SkipWithError("wrong last line");
    }
}
BENCHMARK(BM_LastLineOf64MBReference)->Unit(benchmark::kMillisecond);

void BM_TwoGigabyteListRefused(benchmark::State& state)
{
    for (auto _ : state) {
        if (!velorin::readLastLine(hugeLastLine(), velorin::kMaxDataFileBytes).tooLarge)
            state.SkipWithError("not refused");
    }
}
BENCHMARK(BM_TwoGigabyteListRefused)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove(shortLastLine(), ignored);
    fs::remove(hugeLastLine(), ignored);
    return 0;
}
