/*
 * Detects a repeated iterate by recomputing, from the nearest checkpoint before it, an earlier
 * entry whose tag matches and comparing it whole; this works only if values are offered in the
 * order the map made them.
 */
#include "cycles/iteratestore.h"

namespace velorin {

IterateStore::IterateStore(const DigitPowerMap& map, std::int32_t checkpointEvery, Hash hash, std::int32_t expected)
    : m_map(map), m_every(checkpointEvery > 0 ? checkpointEvery : 1), m_hash(hash),
      m_index(static_cast<std::size_t>(expected > 0 ? expected : 0))
{
}

IterateStore::Repeat IterateStore::add(std::uint64_t hash, const Iterate& value)
{
    Repeat repeat;
    const std::int32_t step = m_steps + 1;
    repeat.step = m_index.findOrInsert(hash, step, [&](std::int32_t earlier) { return entry(earlier) == value; });
    if (repeat.step == 0) {
        m_steps = step;
        if (--m_untilCheckpoint == 0) {
            m_checkpoints.push_back(value);
            m_untilCheckpoint = m_every;
        }
    }
    return repeat;
}

Iterate IterateStore::entry(std::int32_t step) const
{
    // With m_every 1000, step 1000 gives base 0 and 999 replays from entry 1; step 1001 gives base
    // 1 and none.
    const std::int32_t base = (step - 1) / m_every;
    Iterate value = m_checkpoints[static_cast<std::size_t>(base)];
    for (std::int32_t n = base * m_every + 1; n < step; ++n)
        value.becomeImage(m_map, value.counts());
    return value;
}

std::size_t IterateStore::bytes() const
{
    const std::size_t limbs = m_map.imageWidth() * sizeof(detail::Limb);
    // Spare capacity holds no constructed iterates, so limbs are counted by size.
    return m_checkpoints.capacity() * sizeof(Iterate) + m_checkpoints.size() * limbs + m_index.bytes();
}

} // namespace velorin
