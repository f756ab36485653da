#include "cycles/hashindex.h"

#include <cstring>

namespace velorin {
namespace {

constexpr std::uint64_t kSeed0 = 0xA0761D6478BD642Full;
constexpr std::uint64_t kSeed1 = 0xE7037ED1A0B428DBull;
constexpr std::uint64_t kSeed2 = 0x8EBC6AF09C88C6E3ull;
constexpr int kInitialBits = 10;

__extension__ typedef unsigned __int128 Wide;

// The high and low halves of the 128-bit product, folded: one multiplication mixes sixteen bytes.
std::uint64_t fold(std::uint64_t a, std::uint64_t b)
{
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t load(const char* at, std::size_t bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, bytes);
    return word;
}

} // namespace

std::uint64_t hashText(std::string_view text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    std::uint64_t h = kSeed0 ^ fold(left ^ kSeed1, kSeed2);
    for (; left >= 16; at += 16, left -= 16)
        h = fold(load(at, 8) ^ kSeed1, load(at + 8, 8) ^ h);
    const std::uint64_t first = left > 8 ? load(at, 8) : load(at, left);
    const std::uint64_t second = left > 8 ? load(at + 8, left - 8) : 0;
    h = fold(first ^ kSeed1, second ^ h ^ left);
    return fold(h ^ kSeed2, h ^ kSeed0);
}

HashIndex::HashIndex() : m_slots(std::size_t{1} << kInitialBits), m_shift(64 - kInitialBits) {}

void HashIndex::insert(std::uint64_t hash, std::int32_t step)
{
    // At most half full, so that a probe meets an empty slot after a step or two.
    if (2 * (m_size + 1) > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = home(hash);
    while (m_slots[i].step != 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, step};
    ++m_size;
}

void HashIndex::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    --m_shift;
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.step == 0)
            continue;
        std::size_t i = home(slot.hash);
        while (m_slots[i].step != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

} // namespace velorin
