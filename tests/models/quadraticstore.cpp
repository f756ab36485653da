/*
 * Finds a repeated text by comparing a new one with the stored ones, oldest first, so a match
 * gives the earliest step.
 */
#include "models/quadraticstore.h"

#include <utility>

namespace velorin {

QuadraticStore::QuadraticStore(std::string p, std::int32_t limit)
{
    m_entries.reserve(static_cast<std::size_t>(limit > 0 ? limit : 0) + 1);
    m_entries.push_back(std::move(p));
}

std::int32_t QuadraticStore::add(const std::string& value)
{
    // Entry 0 is skipped: a value equal to the start text is stored as new.
    for (std::size_t j = 1; j < m_entries.size(); ++j) {
        if (m_entries[j] == value)
            return static_cast<std::int32_t>(j);
    }
    m_entries.push_back(value);
    return 0;
}

std::size_t QuadraticStore::bytes() const
{
    std::size_t total = m_entries.capacity() * sizeof(std::string);
    for (const auto& entry : m_entries)
        total += entry.capacity();
    return total;
}

} // namespace velorin
