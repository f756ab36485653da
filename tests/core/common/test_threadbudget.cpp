// The threads the program may use (affinity mask, control-group quota) and the searches when
// the system refuses some of their threads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "census/census.h"
#include "common/cpuquota.h"
#include "common/taskpool.h"
#include "fixedpoints/fastsearch.h"
#include "fixedpoints/searchplan.h"
#include "narcissistic/narcissisticsearch.h"
#include "testfiles.h"
#include "threadfaults.h"

using namespace velorin;

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(CpuQuota, ReadsQuotaAndPeriod)
{
    const struct {
        const char* text;
        std::optional<unsigned> cpus;
    } cases[] = {
        {"max 100000", std::nullopt},
        {"max", std::nullopt},
        {"100000 100000", 1},
        {"150000 100000\n", 2}, // 1.5 CPUs keep two threads busy most of the time
        {"50000 100000", 1},    // less than one CPU still runs one thread
        {"1600000 100000", 16},
        {"0 100000", std::nullopt},
        {"-1 100000", std::nullopt},
        {"abc 100000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::cpusOfCpuMax(c.text), c.cpus) << '"' << c.text << '"';
    EXPECT_EQ(detail::cpusOfQuota(-1, 100000), std::nullopt); // cgroup v1's "no quota"
    EXPECT_EQ(detail::cpusOfQuota(250000, 100000), 3u);
}

// The tightest quota of the group and its parents counts; cgroup v1's files are read where v2's
// are missing; a container sees the host's path of its group but only its own root.
TEST(CpuQuota, TakesTheTightestGroupOnTheWayUp)
{
    const test::TempFolder tree;
    const CgroupFiles v2{tree / "v2.cgroup", tree / "v2"};
    writeFile(v2.membership, "0::/user.slice/app\n");
    writeFile(tree / "v2/user.slice/app/cpu.max", "max 100000\n");
    writeFile(tree / "v2/user.slice/cpu.max", "300000 100000\n");
    writeFile(tree / "v2/cpu.max", "800000 100000\n");
    EXPECT_EQ(cgroupCpuLimit(v2), 3u);

    const CgroupFiles v1{tree / "v1.cgroup", tree / "v1"};
    writeFile(v1.membership, "4:memory:/m\n3:cpu,cpuacct:/docker/abc\n0::/\n");
    writeFile(tree / "v1/cpu,cpuacct/cpu.cfs_quota_us", "200000\n");
    writeFile(tree / "v1/cpu,cpuacct/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(cgroupCpuLimit(v1), 2u);

    const CgroupFiles none{tree / "none.cgroup", tree / "none"};
    writeFile(none.membership, "0::/a\n");
    writeFile(tree / "none/a/cpu.max", "max 100000\n");
    EXPECT_EQ(cgroupCpuLimit(none), std::nullopt);
    EXPECT_EQ(cgroupCpuLimit({tree / "missing", tree / "missing"}), std::nullopt);
}

// machineThreads against a table of affinity masks (1, 2 and every CPU) and quotas.
TEST(MachineThreads, FollowsTheAffinityMaskAndTheQuota)
{
    const test::TempFolder tree;
    const auto quotaFiles = [&](const std::string& name, const char* cpuMax) {
        const CgroupFiles files{tree / (name + ".cgroup"), tree / name};
        writeFile(files.membership, "0::/g\n");
        if (cpuMax)
            writeFile(tree / name / "g" / "cpu.max", cpuMax);
        return files;
    };
    const struct {
        const char* name;
        const char* cpuMax;
        std::optional<unsigned> quota;
    } quotas[] = {
        {"unset", nullptr, std::nullopt},
        {"max", "max 100000", std::nullopt},
        {"half", "50000 100000", 1},
        {"onehalf", "150000 100000", 2},
        {"plenty", "100000000 100000", 1000},
    };
    for (const unsigned cpus : {1u, 2u, 0u}) {
        const test::ScopedAffinity mask(cpus);
        ASSERT_TRUE(mask.set());
        for (const auto& q : quotas) {
            const unsigned expected = q.quota ? std::min(mask.cpus(), *q.quota) : mask.cpus();
            EXPECT_EQ(machineThreads(quotaFiles(q.name, q.cpuMax)), expected)
                << q.name << " on " << mask.cpus() << " CPUs";
        }
        // The system's own files: the mask bounds it, whatever quota the machine has.
        EXPECT_LE(machineThreads(), mask.cpus());
        EXPECT_GE(machineThreads(), 1u);
        EXPECT_EQ(threadsToUse(100000), machineThreads());
        EXPECT_EQ(threadsToUse(0), 1u);
        EXPECT_EQ(threadsToUse(1), 1u);
    }
}

// Each search, its threads refused after 0, 1 and n - 1 started, finds what it finds alone.
TEST(SearchesWithoutTheirThreads, FindTheSameResults)
{
    const unsigned threads = std::max(4u, machineThreads());
    const unsigned helpers = threadsToUse(threads) - 1;
    // k = 20 is the first power whose fixed-point search is long enough for threads.
    const FixedPointRequest fixed = fixedPointRequest("20");
    ASSERT_EQ(fixed.kind, FixedPointRequest::Kind::Search);
    const struct {
        const char* name;
        std::function<std::vector<std::vector<std::string>>(unsigned)> search;
    } searches[] = {
        {"census of T_12", [](unsigned n) { return censusOfCycles(12, n); }},
        {"narcissistic 1-25", [](unsigned n) { return narcissisticNumbersOfOrders(1, 25, n); }},
        {"fixed points of T_20", [&](unsigned n) { return std::vector<std::vector<std::string>>{fixedPointsOf(fixed.plan, n)}; }},
    };
    for (const auto& s : searches) {
        const auto alone = s.search(1);
        for (const unsigned limit : {0u, 1u, helpers > 0 ? helpers - 1 : 0u}) {
            const test::RefusingStarter starter(limit);
            const ScopedThreadStarter scope(starter);
            EXPECT_EQ(s.search(threads), alone) << s.name << ", limit " << limit;
            // Each search asks for one pool thread at least when the budget allows one; how many
            // more is its own choice.
            if (limit == 0 && helpers > 0) {
                EXPECT_GT(starter.refused(), 0u) << s.name;
            }
        }
    }
}

} // namespace
