#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arith/digitpower.h"
#include "cycles/hashindex.h"

namespace velorin {

// The iterates of one cycle search, entry 0 holding p and entry n the n-th iterate, answering
// for each new entry whether an earlier one (entry 0 excepted) has the same text.
//
// Each step costs time in proportion to the length of the value, and memory stays bounded
// whatever that length: the store keeps a hash per step and the text of one entry in every
// `checkpointEvery`, and recomputes an entry from the checkpoint before it when a hash matches.
// A search of a million steps on values of 32767 digits holds about 33 MB of checkpoints and
// 32 MB of index.
class IterateStore {
public:
    using Hash = std::uint64_t (*)(std::string_view);
    static constexpr std::int32_t kCheckpointEvery = 1000;

    // map must outlive the store; it is the map that produced the entries.
    IterateStore(const DigitPowerMap& map, std::string p, std::int32_t checkpointEvery = kCheckpointEvery,
                 Hash hash = &hashText);

    // Offers the next entry, value = T_k of the previous one. Returns the step j >= 1 of the
    // earlier entry with exactly this text, or 0 when there is none; only then is the value
    // stored, as entry steps() + 1.
    std::int32_t add(const std::string& value);

    std::int32_t steps() const { return m_steps; }
    // The text of entry 0 <= step <= steps(), recomputed from the nearest checkpoint.
    std::string entry(std::int32_t step) const;
    // Bytes held now: checkpoints and index.
    std::size_t bytes() const;

private:
    const DigitPowerMap& m_map;
    std::int32_t m_every;
    Hash m_hash;
    std::vector<std::string> m_checkpoints; // entries 0, m_every, 2 m_every, ...
    std::size_t m_checkpointBytes = 0;
    HashIndex m_index;
    std::int32_t m_steps = 0;
};

} // namespace velorin
