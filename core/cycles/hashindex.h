#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velorin {

// A 64-bit hash of a text, mixed well enough that the texts of one iteration (long runs of
// digits that differ in a few places) spread over the whole range.
std::uint64_t hashText(std::string_view text);

// From the hash of a stored value to the step where it was stored. Several steps may share a
// hash; the index only narrows the search, and its user compares the values themselves.
// Open addressing with linear probing: one slot per entry and no allocation per insert.
class HashIndex {
public:
    HashIndex();

    void insert(std::uint64_t hash, std::int32_t step);

    // Calls matches(step) for each step stored under hash until it returns true; returns that
    // step, or 0 when none matched (steps start at 1). The steps come in no fixed order: the
    // values stored by one search are all different, so at most one can match.
    template <typename Matches>
    std::int32_t find(std::uint64_t hash, Matches&& matches) const;

    std::size_t size() const { return m_size; }
    std::size_t bytes() const { return m_slots.capacity() * sizeof(Slot); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::int32_t step = 0; // 0: empty
    };
    // Fibonacci hashing: the top bits of the product spread even hashes that differ only low.
    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> m_shift); }
    void grow();

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    int m_shift = 0; // the top bits of a hash choose its first slot
};

template <typename Matches>
std::int32_t HashIndex::find(std::uint64_t hash, Matches&& matches) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.step == 0)
            return 0;
        if (slot.hash == hash && matches(slot.step))
            return slot.step;
    }
}

} // namespace velorin
