#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arith/digitpower.h"
#include "arith/limbs.h"
#include "cycles/hashindex.h"
#include "cycles/iterate.h"

namespace velorin {

// The iterates 1, 2, ... of one cycle search (p, entry 0, takes part in no comparison), answering
// for each new entry whether an earlier one has the same digit counts.
//
// Counts, not values: equal values have equal counts, and equal counts have equal images under
// T_k. So the first repeat of the counts, at entries (m, n), is the first repeat of the values
// when entries m and n are equal, and is followed by it at (m + 1, n + 1) otherwise. Counts are
// ten small numbers, hashed and compared without printing anything.
//
// Memory stays bounded whatever the length of the values: an 8-byte slot of the index per entry,
// and one entry in every `checkpointEvery` kept whole (entries 1, 1 + checkpointEvery, ...), from
// which an entry is recomputed when its tag matches. A million steps hold 16 MB of index.
class IterateStore {
public:
    using Hash = std::uint64_t (*)(const detail::DigitCounts&);
    static constexpr std::int32_t kCheckpointEvery = 1000;

    struct Repeat {
        std::int32_t step = 0;  // the earlier entry with the same counts; 0 when there is none
        bool sameValue = false; // whether that entry is the offered value itself
    };

    // map must outlive the store; it is the map that produced the entries. The index is made for
    // `expected` entries from the start (the step limit of a search).
    explicit IterateStore(const DigitPowerMap& map, std::int32_t checkpointEvery = kCheckpointEvery,
                          Hash hash = &hashCounts, std::int32_t expected = 0);

    // The hash with which the value of these counts is offered next. Its slot is fetched now, so
    // that the load overlaps what the caller computes until add().
    std::uint64_t prepare(const detail::DigitCounts& counts) const
    {
        const std::uint64_t hash = m_hash(counts);
        m_index.prefetch(hash);
        return hash;
    }

    // Offers entry steps() + 1: value, the counts of its digits and their hash from prepare().
    // Returns the earlier entry with the same counts, or step 0 when there is none; only then is
    // the value stored.
    Repeat add(std::uint64_t hash, const detail::DigitCounts& counts, const Iterate& value);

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

} // namespace velorin
