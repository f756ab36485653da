#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arith/digitpower.h"
#include "cycles/cyclesearch.h"

namespace velorin {

// The cycle search on texts, the reference that the search on numbers is measured against:
// every iterate is printed, hashed as text into 16-byte slots of one open-addressing table at
// most half full, and kept as text in one entry of every thousand, from which an entry is
// recomputed when its hash matches. The same results, the same questions.
SearchResult searchCycleOnTexts(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn);

// A 64-bit hash of a text.
std::uint64_t hashText(std::string_view text);

// The iterates of one search on texts, entry 0 holding p: add() gives the earlier step j >= 1
// with exactly this text, or 0 (then the value is stored).
class TextIterateStore {
public:
    TextIterateStore(const DigitPowerMap& map, std::string p, std::int32_t checkpointEvery = 1000);

    std::int32_t add(const std::string& value);
    std::string entry(std::int32_t step) const;
    std::size_t bytes() const;

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::int32_t step = 0; // 0: empty
    };
    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> m_shift); }
    void insert(std::uint64_t hash, std::int32_t step);

    const DigitPowerMap& m_map;
    std::int32_t m_every;
    std::vector<std::string> m_checkpoints; // entries 0, m_every, 2 m_every, ...
    std::size_t m_checkpointBytes = 0;
    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    int m_shift = 0;
    std::int32_t m_steps = 0;
};

} // namespace velorin
