#include "cycles/hashindex.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace velorin {
namespace {

constexpr int kInitialBits = 4;

} // namespace

HashIndex::HashIndex(std::size_t expected)
{
    // At most half full with the expected entries, spread over the tables.
    const std::size_t perTable = 2 * std::min(expected, kMostExpected) / m_tables.size();
    int bits = kInitialBits;
    while ((std::size_t{1} << bits) < perTable)
        ++bits;
    // From 4 MB on (a step limit from about 130,000 up), huge pages pay: the probes of a search
    // soon reach every page of the index.
    const std::size_t capacity = std::size_t{1} << bits;
    const std::size_t blockBytes = capacity * sizeof(Slot) * m_tables.size();
    if (blockBytes >= (std::size_t{4} << 20))
        m_block = ZeroPages(blockBytes);
    auto* const block = static_cast<Slot*>(m_block.data());
    for (std::size_t t = 0; t < m_tables.size(); ++t)
        allocate(m_tables[t], bits, block != nullptr ? block + t * capacity : nullptr);
}

std::size_t HashIndex::bytes() const
{
    std::size_t bytes = m_block.size();
    for (const Table& table : m_tables) {
        if (table.own)
            bytes += table.capacity * sizeof(Slot);
    }
    return bytes;
}

void HashIndex::allocate(Table& table, int bits, Slot* inBlock)
{
    table.capacity = std::size_t{1} << bits;
    table.shift = 64 - bits;
    if (inBlock != nullptr) {
        table.slots = inBlock;
        return;
    }
    // calloc gives large blocks as fresh zero pages, which cost nothing until touched.
    table.own.reset(static_cast<Slot*>(std::calloc(table.capacity, sizeof(Slot))));
    if (!table.own)
        throw std::bad_alloc();
    table.slots = table.own.get();
}

void HashIndex::put(Table& table, Slot slot)
{
    const std::size_t mask = table.capacity - 1;
    std::size_t i = home(table, placement(slot >> kStepBits));
    while (table.slots[i] != 0)
        i = (i + 1) & mask;
    table.slots[i] = slot;
}

void HashIndex::grow(Table& table)
{
    const std::unique_ptr<Slot[], Free> ownedBefore = std::move(table.own);
    const Slot* const old = table.slots;
    const std::size_t oldCapacity = table.capacity;
    allocate(table, 64 - table.shift + 1);
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (old[i] != 0)
            put(table, old[i]);
    }
}

} // namespace velorin
