#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "arith/limbs.h"
#include "common/pages.h"

namespace velorin {

// From the hash of a stored value to the step where it was stored. Several steps may share a
// hash; the index only narrows the search, and its user compares the values themselves.
//
// One slot of 8 bytes per entry: the low bits of the hash as a tag, and the step. The slots lie
// in 64 tables of their own, chosen by the tag, each open-addressed with linear probing and at
// most half full; a table that fills up is doubled alone, so that growing never holds two copies
// of the whole index. Another hash with the same tag costs its user one comparison of values,
// once in 2^37 probes.
class HashIndex {
public:
    static constexpr int kStepBits = 27;
    // The largest step an index holds.
    static constexpr std::int32_t kMostSteps = (std::int32_t{1} << kStepBits) - 1;
    // An index made for more entries than this starts at this size, and grows.
    static constexpr std::size_t kMostExpected = std::size_t{1} << 20;

    // An index sized for `expected` entries (up to kMostExpected) from the start, so that it
    // need not grow while they come. Its memory is taken from the system as untouched zero pages:
    // an index that receives a few entries only occupies a few pages.
    explicit HashIndex(std::size_t expected = 0);

    // Asks the processor to load the slot where findOrInsert(hash, ...) starts, so that the load
    // overlaps whatever the caller computes in between.
    void prefetch(std::uint64_t hash) const
    {
        const Table& table = tableOf(placement(hash));
        __builtin_prefetch(table.slots + home(table, placement(hash)));
    }

    // Calls matches(step) for each stored step whose tag is that of hash, until it returns true,
    // and returns that step. When none matches, stores step (1 to kMostSteps) under hash and
    // returns 0. The steps come in no fixed order: the values stored by one search are all
    // different, so at most one can match.
    template <typename Matches>
    std::int32_t findOrInsert(std::uint64_t hash, std::int32_t step, Matches&& matches);

    std::size_t size() const { return m_size; }
    std::size_t bytes() const;

private:
    using Slot = std::uint64_t; // tag << kStepBits | step, or 0 for an empty slot
    static constexpr Slot kStepMask = (Slot{1} << kStepBits) - 1;
    static constexpr int kTableBits = 6;

    struct Free {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    struct Table {
        Slot* slots = nullptr;
        std::unique_ptr<Slot[], Free> own; // the slots, once the table has left the index's block
        std::size_t capacity = 0; // a power of two
        std::size_t size = 0;
        int shift = 0; // the bits of a placement below the table's choose the first slot
    };

    static Slot tagOf(std::uint64_t hash) { return hash & (~Slot{0} >> kStepBits); }
    // Where a tag goes, from the tag alone, so that a table can be rebuilt from its slots.
    // Fibonacci hashing: the top bits of the product spread even tags that differ only low.
    static std::uint64_t placement(std::uint64_t hash) { return tagOf(hash) * 0x9E3779B97F4A7C15ull; }
    const Table& tableOf(std::uint64_t placement) const { return m_tables[placement >> (64 - kTableBits)]; }
    Table& tableOf(std::uint64_t placement) { return m_tables[placement >> (64 - kTableBits)]; }
    static std::size_t home(const Table& table, std::uint64_t placement)
    {
        return static_cast<std::size_t>((placement << kTableBits) >> table.shift);
    }
    // The table's slots for 2^bits entries: those at inBlock, else memory of its own.
    static void allocate(Table& table, int bits, Slot* inBlock = nullptr);
    static void put(Table& table, Slot slot);
    static void grow(Table& table);

    // The first slots of every table in one block of zero pages, when the index is made large:
    // on huge pages, its random probes cost a few page faults and TLB entries. A table that
    // grows takes memory of its own; its first slots stay in the block until the index goes.
    ZeroPages m_block;
    std::array<Table, std::size_t{1} << kTableBits> m_tables;
    std::size_t m_size = 0;
};

template <typename Matches>
std::int32_t HashIndex::findOrInsert(std::uint64_t hash, std::int32_t step, Matches&& matches)
{
    const std::uint64_t where = placement(hash);
    Table& table = tableOf(where);
    const Slot tag = tagOf(hash) << kStepBits;
    const std::size_t mask = table.capacity - 1;
    std::size_t i = home(table, where);
    for (;; i = (i + 1) & mask) {
        const Slot slot = table.slots[i];
        if (slot == 0)
            break;
        if ((slot & ~kStepMask) == tag && matches(static_cast<std::int32_t>(slot & kStepMask)))
            return static_cast<std::int32_t>(slot & kStepMask);
    }
    // At most half full, so that a probe meets an empty slot after a step or two.
    if (2 * (table.size + 1) > table.capacity) {
        grow(table);
        put(table, tag | static_cast<Slot>(step));
    } else {
        table.slots[i] = tag | static_cast<Slot>(step);
    }
    ++table.size;
    ++m_size;
    return 0;
}

} // namespace velorin
