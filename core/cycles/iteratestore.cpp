#include "cycles/iteratestore.h"

#include <utility>

namespace velorin {

IterateStore::IterateStore(const DigitPowerMap& map, std::string p, std::int32_t checkpointEvery, Hash hash)
    : m_map(map), m_every(checkpointEvery > 0 ? checkpointEvery : 1), m_hash(hash)
{
    m_checkpointBytes += p.capacity();
    m_checkpoints.push_back(std::move(p));
}

std::int32_t IterateStore::add(const std::string& value)
{
    const std::uint64_t h = m_hash(value);
    const std::int32_t equal = m_index.find(h, [&](std::int32_t step) { return entry(step) == value; });
    if (equal != 0)
        return equal;
    ++m_steps;
    m_index.insert(h, m_steps);
    if (m_steps % m_every == 0) {
        m_checkpoints.push_back(value);
        m_checkpointBytes += m_checkpoints.back().capacity();
    }
    return 0;
}

std::string IterateStore::entry(std::int32_t step) const
{
    const std::int32_t base = step / m_every;
    std::string value = m_checkpoints[static_cast<std::size_t>(base)];
    std::string next;
    for (std::int32_t n = base * m_every; n < step; ++n) {
        m_map.apply(value, next);
        std::swap(value, next);
    }
    return value;
}

std::size_t IterateStore::bytes() const
{
    return m_checkpointBytes + m_checkpoints.capacity() * sizeof(std::string) + m_index.bytes();
}

} // namespace velorin
