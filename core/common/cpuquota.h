#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The CPU time that the program's control groups allow it, counted in CPUs.
namespace velorin {

// Where the system says it: /proc/self/cgroup names the program's group in each hierarchy, and
// the hierarchies are mounted under /sys/fs/cgroup (cgroup v2 there, v1 in a folder per
// controller). Tests give a fake tree.
struct CgroupFiles {
    std::filesystem::path membership = "/proc/self/cgroup";
    std::filesystem::path root = "/sys/fs/cgroup";
};

// The tightest CPU quota of the program's group and of every group above it, as a number of
// CPUs rounded up (a quota of 1.5 CPUs keeps two threads busy three quarters of the time, which
// still does more than one thread): cgroup v2's cpu.max ("max 100000" is no quota, "150000
// 100000" is 1.5 CPUs), or else cgroup v1's cpu.cfs_quota_us over cpu.cfs_period_us (-1 is none).
// Nothing when no group sets a quota, or when the files cannot be read.
std::optional<unsigned> cgroupCpuLimit(const CgroupFiles& files = {});

namespace detail {

// The CPUs of quota microseconds of CPU time every period microseconds, rounded up, at least 1;
// nothing for a quota or period that is not positive (no quota).
std::optional<unsigned> cpusOfQuota(std::int64_t quota, std::int64_t period);

// The CPUs of the text of a cpu.max file: "QUOTA PERIOD" or "max PERIOD"; nothing for "max" or
// for a text that is not of that form.
std::optional<unsigned> cpusOfCpuMax(std::string_view text);

} // namespace detail
} // namespace velorin
