#include "cycles/hashindex.h"

#include <cstring>

namespace velorin {
namespace {

constexpr std::uint64_t kSeed0 = 0xA0761D6478BD642Full;
constexpr std::uint64_t kSeed1 = 0xE7037ED1A0B428DBull;
constexpr std::uint64_t kSeed2 = 0x8EBC6AF09C88C6E3ull;
constexpr int kInitialBits = 4;

__extension__ typedef unsigned __int128 Wide;

// The high and low halves of the 128-bit product, folded: one multiplication mixes sixteen bytes.
std::uint64_t fold(std::uint64_t a, std::uint64_t b)
{
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

} // namespace

std::uint64_t hashCounts(const detail::DigitCounts& counts)
{
    // Ten counts of 32 bits: five words.
    std::uint64_t words[5];
    static_assert(sizeof(words) == sizeof(counts));
    std::memcpy(words, counts.data(), sizeof(words));
    std::uint64_t h = fold(words[0] ^ kSeed0, words[1] ^ kSeed1);
    h = fold(words[2] ^ kSeed2, words[3] ^ h);
    h = fold(words[4] ^ kSeed1, h ^ kSeed0);
    return fold(h ^ kSeed2, h ^ kSeed1);
}

HashIndex::HashIndex()
{
    for (Table& table : m_tables) {
        table.slots.assign(std::size_t{1} << kInitialBits, 0);
        table.shift = 64 - kInitialBits;
    }
}

std::size_t HashIndex::bytes() const
{
    std::size_t bytes = 0;
    for (const Table& table : m_tables)
        bytes += table.slots.capacity() * sizeof(Slot);
    return bytes;
}

void HashIndex::put(Table& table, Slot slot)
{
    const std::size_t mask = table.slots.size() - 1;
    std::size_t i = home(table, placement(slot >> kStepBits));
    while (table.slots[i] != 0)
        i = (i + 1) & mask;
    table.slots[i] = slot;
}

void HashIndex::grow(Table& table)
{
    std::vector<Slot> old(table.slots.size() * 2, 0);
    old.swap(table.slots);
    --table.shift;
    for (const Slot slot : old) {
        if (slot != 0)
            put(table, slot);
    }
}

} // namespace velorin
