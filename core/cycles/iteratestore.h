#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arith/digitpower.h"
#include "arith/limbs.h"
#include "cycles/hashindex.h"
#include "cycles/hashmix.h"
#include "cycles/iterate.h"

namespace velorin {

// The low limbs of an iterate, mixed: the values of one search differ there as they differ at
// all (they are sums whose last digits vary the most), and the limbs are at hand as the step that
// made them ends, before their digits are counted.
std::uint64_t hashLowLimbs(const Iterate& value);

// The iterates 1, 2, ... of one cycle search (p, entry 0, takes part in no comparison), answering
// for each new entry whether an earlier one is equal to it.
//
// Memory stays bounded whatever the length of the values: an 8-byte slot of the index per entry,
// and one entry in every `checkpointEvery` kept whole (entries 1, 1 + checkpointEvery, ...), from
// which an entry is recomputed when its tag matches. A million steps hold 16 MB of index.
class IterateStore {
public:
    using Hash = std::uint64_t (*)(const Iterate&);
    static constexpr std::int32_t kCheckpointEvery = 1000;

    // The earlier entry equal to the one offered; 0 when there is none.
    struct Repeat {
        std::int32_t step = 0;
    };

    // map must outlive the store; it is the map that produced the entries. The index is made for
    // `expected` entries from the start (the step limit of a search).
    explicit IterateStore(const DigitPowerMap& map, std::int32_t checkpointEvery = kCheckpointEvery,
                          Hash hash = &hashLowLimbs, std::int32_t expected = 0);

    // The hash with which this value is offered next. Its slot is fetched now, so that the load
    // overlaps what the caller computes until add().
    std::uint64_t prepare(const Iterate& value) const
    {
        const std::uint64_t hash = m_hash(value);
        m_index.prefetch(hash);
        return hash;
    }

    // Offers entry steps() + 1: value and its hash from prepare(). Returns the earlier entry equal
    // to it, or step 0 when there is none; only then is the value stored.
    Repeat add(std::uint64_t hash, const Iterate& value);

    std::int32_t steps() const { return m_steps; }
    // Entry 1 <= step <= steps(), recomputed from the checkpoint at or before it.
    Iterate entry(std::int32_t step) const;
    // Bytes held now: checkpoints and index.
    std::size_t bytes() const;

private:
    const DigitPowerMap& m_map;
    std::int32_t m_every;
    Hash m_hash;
    std::vector<Iterate> m_checkpoints; // entries 1, 1 + m_every, 1 + 2 m_every, ...
    std::int32_t m_untilCheckpoint = 1;  // entries until the next checkpoint
    HashIndex m_index;
    std::int32_t m_steps = 0;
};

inline std::uint64_t hashLowLimbs(const Iterate& value)
{
    const detail::ConstLimbs limbs = value.limbs();
    const auto at = [&](std::size_t i) -> std::uint64_t { return i < limbs.size() ? limbs[i] : 0; };
    return hashmix::fold((at(0) | at(1) << 32) ^ hashmix::kSeed0, (at(2) | at(3) << 32) ^ hashmix::kSeed1);
}

} // namespace velorin
