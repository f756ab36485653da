#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/pages.h"

namespace velorin::detail {

// One bit per multiset, read, set and cleared by every thread of the census at once. Setting
// is exact: a relaxed test, then an atomic OR only for a bit not set yet (most bits asked for
// are, and the test alone keeps their cache line shared). Clearing is not: it writes back the
// word it read, one bit cleared, without a lock, so it may undo a clear of another bit of the
// word by another thread in between; it never sets a bit that was clear when it read the word,
// nor clears another bit. Whoever clears must be content with a bit that may come back.
//
// The bits are read and written all over, far beyond the caches: they lie on huge pages where
// the system gives them, so that a step costs a cache miss and no page walk.
class CensusBits {
public:
    // `count` bits, all clear; their pages are first touched by `threads` at once.
    CensusBits(std::uint64_t count, unsigned threads);

    std::size_t wordCount() const { return m_wordCount; }

    bool test(std::uint64_t bit) const { return (word(bit / 64) >> (bit % 64) & 1) != 0; }
    void set(std::uint64_t bit)
    {
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        std::atomic_ref<std::uint64_t> word(m_words[bit / 64]);
        if ((word.load(std::memory_order_relaxed) & mask) == 0)
            word.fetch_or(mask, std::memory_order_relaxed);
    }
    std::uint64_t word(std::size_t index) const
    {
        return std::atomic_ref<std::uint64_t>(m_words[index]).load(std::memory_order_relaxed);
    }
    void reset(std::uint64_t bit)
    {
        std::atomic_ref<std::uint64_t> word(m_words[bit / 64]);
        word.store(word.load(std::memory_order_relaxed) & ~(std::uint64_t{1} << (bit % 64)),
                   std::memory_order_relaxed);
    }
    void prefetch(std::uint64_t bit) const { __builtin_prefetch(&m_words[bit / 64]); }

private:
    std::size_t m_wordCount;
    ZeroPages m_pages;                            // the bits, when the system gave them
    std::unique_ptr<std::uint64_t[]> m_allocated; // or else
    std::uint64_t* m_words;
};

// The ranks [first, first + size) that a table of bits holds, bit i for rank first + i: all of
// them, or a slice when the marks of every multiset do not fit the memory given.
template <typename Rank>
struct RankSlice {
    Rank first = 0;
    Rank size = 0;

    // Whether rank is in the slice; its bit is then rank − first.
    bool holds(Rank rank) const { return static_cast<Rank>(rank - first) < size; }
};

} // namespace velorin::detail
