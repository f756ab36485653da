#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velorin {

// The plain store that the fast one must agree with: every entry kept as text, allocated at
// once for the whole search, and each new entry compared with entries 1 to n - 1 in order, so
// that step n costs n - 1 comparisons. Kept as the reference for tests and benchmarks.
class QuadraticStore {
public:
    QuadraticStore(std::string p, std::int32_t limit);

    // As IterateStore::add: the first earlier step j >= 1 with this text, or 0 (then stored).
    std::int32_t add(const std::string& value);

    std::int32_t steps() const { return static_cast<std::int32_t>(m_entries.size()) - 1; }
    const std::string& entry(std::int32_t step) const { return m_entries[static_cast<std::size_t>(step)]; }
    std::size_t bytes() const;

private:
    std::vector<std::string> m_entries;
};

} // namespace velorin
