#include "cycles/hashindex.h"

#include <cstring>

namespace velorin {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t x)
{
    // The finaliser of MurmurHash3: every input bit reaches every output bit.
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

constexpr int kInitialBits = 10;

} // namespace

std::uint64_t hashText(std::string_view text)
{
    std::uint64_t h = mix(text.size() * kMultiplier + 1);
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        h = (h ^ mix(word)) * kMultiplier;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    return mix(h ^ mix(tail ^ (text.size() - i)));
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
