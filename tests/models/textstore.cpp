/*
 * Looks for the first repeated iterate of T_k while working on decimal texts. The search loop
 * checks the current text, applies the map and hands the result to the store, which probes by
 * hash, confirms a match on the text itself and otherwise records a new step. The store rebuilds
 * texts between checkpoints with the same map, so values must be added in order, each the image of
 * the one before, starting from p.
 */
#include "models/textstore.h"

#include <cstring>
#include <utility>

#include "arith/limits.h"
#include "cycles/hashmix.h"

namespace velorin {
namespace {

using namespace hashmix;

constexpr int kInitialBits = 10;

// bytes must not exceed 8; the unread part of the word stays zero, and memcpy allows any
// alignment.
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
    // A text of 21 bytes takes one round here and leaves 5 bytes for first, with second 0.
    for (; left >= 16; at += 16, left -= 16)
        h = fold(load(at, 8) ^ kSeed1, load(at + 8, 8) ^ h);
    const std::uint64_t first = left > 8 ? load(at, 8) : load(at, left);
    const std::uint64_t second = left > 8 ? load(at + 8, left - 8) : 0;
    h = fold(first ^ kSeed1, second ^ h ^ left);
    return fold(h ^ kSeed2, h ^ kSeed0);
}

TextIterateStore::TextIterateStore(const DigitPowerMap& map, std::string p, std::int32_t checkpointEvery)
    : m_map(map), m_every(checkpointEvery), m_slots(std::size_t{1} << kInitialBits), m_shift(64 - kInitialBits)
{
    m_checkpointBytes += p.capacity();
    m_checkpoints.push_back(std::move(p));
}

std::int32_t TextIterateStore::add(const std::string& value)
{
    const std::uint64_t h = hashText(value);
    const std::size_t mask = m_slots.size() - 1;
    // The probe ends at an empty slot, which exists because insert() keeps at least half of the
    // table free. Equal hashes may belong to different texts, so entry() rebuilds the stored one
    // before a match counts.
    for (std::size_t i = home(h); m_slots[i].step != 0; i = (i + 1) & mask) {
        if (m_slots[i].hash == h && entry(m_slots[i].step) == value)
            return m_slots[i].step;
    }
    ++m_steps;
    insert(h, m_steps);
    if (m_steps % m_every == 0) {
        m_checkpoints.push_back(value);
        m_checkpointBytes += m_checkpoints.back().capacity();
    }
    return 0;
}

void TextIterateStore::insert(std::uint64_t hash, std::int32_t step)
{
    // With 1024 slots the 513th insertion doubles the table. m_shift drops by one so that home()
    // yields one more bit, and the nested calls cannot grow it again, since 512 entries fill a
    // quarter of 2048.
    if (2 * (m_size + 1) > m_slots.size()) {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        --m_shift;
        m_size = 0;
        for (const Slot& slot : old) {
            if (slot.step != 0)
                insert(slot.hash, slot.step);
        }
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = home(hash);
    while (m_slots[i].step != 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, step};
    ++m_size;
}

// With m_every = 1000, step 2345 starts from checkpoint 2 and applies the map 345 times.
std::string TextIterateStore::entry(std::int32_t step) const
{
    const std::int32_t base = step / m_every;
    std::string value = m_checkpoints[static_cast<std::size_t>(base)];
    std::string next;
    for (std::int32_t n = base * m_every; n < step; ++n) {
        m_map.apply(value, next);
        std::swap(value, next);
    }
    return value;
}

std::size_t TextIterateStore::bytes() const
{
    return m_checkpointBytes + m_checkpoints.capacity() * sizeof(std::string) + m_slots.capacity() * sizeof(Slot);
}

SearchResult searchCycleOnTexts(const std::string& p, const DigitPowerMap& map, CycleLimits limits, const GoOn& goOn)
{
    SearchResult result;
    TextIterateStore store(map, p);
    std::string current = p;
    std::string next;
    for (std::int32_t n = 1; n <= limits.steps; ++n) {
        result.step = n;
        if (limits.questionEvery > 0 && n % limits.questionEvery == 0 && !goOn(n, current)) {
            result.end = SearchEnd::StoppedByUser;
            break;
        }
        result.refusal = n == 1 ? checkArgument(current) : Refusal{};
        if (!result.refusal && static_cast<std::int64_t>(current.size()) > kMaxDigits) {
            result.refusal = {Refusal::Kind::TooManyDigits, std::string()};
            result.refusal.position = static_cast<std::int64_t>(current.size());
        }
        if (result.refusal) {
            result.end = SearchEnd::Refused;
            break;
        }
        map.apply(current, next);
        std::swap(current, next);
        // The start text is not in the table: for k = 3 and p = 153, step 1 stores 153 and step 2
        // finds it, giving order 1 and first step 1.
        if (const std::int32_t j = store.add(current)) {
            result.end = SearchEnd::CycleFound;
            result.entry = current;
            result.order = n - j;
            result.firstStep = j;
            break;
        }
    }
    result.storeBytes = store.bytes();
    return result;
}

} // namespace velorin
