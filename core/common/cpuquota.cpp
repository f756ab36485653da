/*
 * Works out how many CPUs the process may use under its control groups. cgroupCpuLimit reads the
 * membership lines and sends each one that concerns the CPU to v2Limit or v1Limit, which read the
 * quota files in the group's folder and in its parents. Each quota becomes a CPU count through
 * cpusOfQuota, and tighter keeps the smallest. A file that is absent or malformed adds no limit,
 * so an empty optional means "no limit" at every step.
 */
#include "common/cpuquota.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace velorin {
namespace {

std::optional<std::string> firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    return line;
}

// Once blanks and line feeds at the end are dropped, the whole text must be one number: "max",
// "100 000" and a value beyond 64 bits all give nothing.
std::optional<std::int64_t> integerOf(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An absent limit gives way to a present one, so a fold can start from nothing: nothing and 3 give
// 3, then 3 and 2 give 2.
std::optional<unsigned> tighter(std::optional<unsigned> a, std::optional<unsigned> b)
{
    if (!a || !b)
        return a ? a : b;
    return std::min(*a, *b);
}

// The group `group` (an absolute path within its hierarchy) and its parents, up to the
// hierarchy's root, as folders under mount. In a container, the group's path is the host's and
// its folders are not there: the container's own root then holds its limit.
std::vector<std::filesystem::path> groupFolders(const std::filesystem::path& mount, std::string_view group)
{
    std::vector<std::filesystem::path> folders;
    // The leading slash must go: joining an absolute path to mount would replace mount. "/a/b"
    // yields mount/a/b, mount/a, then mount itself.
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    for (;;) {
        folders.push_back(mount / relative);
        // Tested after the push, so that the root is included; the parent of an empty path is
        // empty, and the loop would not end without this.
        if (relative.empty())
            break;
        relative = relative.parent_path();
    }
    return folders;
}

std::optional<unsigned> v2Limit(const std::filesystem::path& mount, std::string_view group)
{
    std::optional<unsigned> limit;
    for (const auto& folder : groupFolders(mount, group)) {
        if (const auto text = firstLine(folder / "cpu.max"))
            limit = tighter(limit, detail::cpusOfCpuMax(*text));
    }
    return limit;
}

std::optional<unsigned> v1Limit(const std::filesystem::path& mount, std::string_view group)
{
    std::optional<unsigned> limit;
    for (const auto& folder : groupFolders(mount, group)) {
        const auto quota = firstLine(folder / "cpu.cfs_quota_us");
        const auto period = firstLine(folder / "cpu.cfs_period_us");
        // A quota means nothing without its period, so a folder that lacks either is passed over
        // and the walk goes on to its parents.
        if (!quota || !period)
            continue;
        const auto q = integerOf(*quota);
        const auto p = integerOf(*period);
        if (q && p)
            limit = tighter(limit, detail::cpusOfQuota(*q, *p));
    }
    return limit;
}

// Names are compared whole, so "cpuset" or "cpuacct" alone does not match, while "cpu,cpuacct"
// does.
bool namesCpuController(std::string_view controllers)
{
    for (std::size_t from = 0; from <= controllers.size();) {
        const std::size_t comma = std::min(controllers.find(',', from), controllers.size());
        if (controllers.substr(from, comma - from) == "cpu")
            return true;
        from = comma + 1;
    }
    return false;
}

} // namespace

std::optional<unsigned> detail::cpusOfQuota(std::int64_t quota, std::int64_t period)
{
    if (quota <= 0 || period <= 0)
        return std::nullopt;
    // The remainder adds one CPU: 150000 over 100000 gives 1 + 1 = 2, and 50000 over 100000 gives
    // 0 + 1 = 1. Adding period - 1 before dividing could overflow.
    const std::int64_t cpus = quota / period + (quota % period != 0);
    return static_cast<unsigned>(std::min<std::int64_t>(cpus, std::numeric_limits<unsigned>::max()));
}

std::optional<unsigned> detail::cpusOfCpuMax(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const auto period = integerOf(text.substr(blank + 1));
    const auto quota = integerOf(text.substr(0, blank));
    if (!period || !quota)
        return std::nullopt;
    return cpusOfQuota(*quota, *period);
}

std::optional<unsigned> cgroupCpuLimit(const CgroupFiles& files)
{
    std::ifstream membership(files.membership);
    std::optional<unsigned> limit;
    // Each line is "ID:CONTROLLERS:PATH"; cgroup v2's is "0::PATH".
    for (std::string line; std::getline(membership, line);) {
        // Only the first two colons separate fields; the path may hold others.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        const std::string_view group = std::string_view(line).substr(second + 1);
        if (controllers.empty() && line.compare(0, first, "0") == 0) {
            limit = tighter(limit, v2Limit(files.root, group));
        } else if (namesCpuController(controllers)) {
            // The hierarchy is mounted under its controllers' names ("cpu,cpuacct"), often with
            // "cpu" as a link to it.
            const std::filesystem::path named = files.root / std::string(controllers);
            // With an error code, a failed lookup counts as "not a folder" instead of throwing,
            // and "cpu" is tried.
            std::error_code error;
            const auto mount = std::filesystem::is_directory(named, error) ? named : files.root / "cpu";
            limit = tighter(limit, v1Limit(mount, group));
        }
    }
    return limit;
}

} // namespace velorin
