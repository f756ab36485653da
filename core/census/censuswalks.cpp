#include "census/censuswalks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "common/taskpool.h"
#include "census/rankcursor.h"

namespace velorin::detail {
namespace {

// A walk follows the map from an image until it meets an image that is done, or one of its own
// path: then it has found a cycle, and records a member of it. When it ends it clears the bits
// of its path: a clear bit marks an image done, an image whose walk has ended once the cycle it
// leads to was recorded, by that walk or by the one whose cleared bit it met. So the marks hold
// two states in the one bit of the images, and a walk never stops on another walk's path, whose
// bits are still set: two walks that run into one cycle at once each find it by themselves, and
// the census keeps it once. A clear that another thread undoes only makes an image look not done
// again, which costs a walk and loses nothing.
//
// When the marks come in slices, one pass each, the images of the slices before are all done,
// and those of the slices after hold no mark yet: a walk goes on through them until it meets an
// image done, of its own path or of a cycle known, and clears only the bits of its own slice.
//
// Each step of a walk reads a cache line at a place no one can foresee, so a task keeps several
// walks going and takes them a stage at a time: while the line of one is on its way, the others
// compute. Walks start from the images of a range of ranks in rank order, whose images come
// from the cursor for three additions.
// The ranks of a long path, for the question "is this rank on it already": open addressing in a
// table that only grows, each slot stamped with the walk that filled it, so that a walk's end
// empties it by a new stamp, and walks allocate nothing once the longest path has been seen.
template <typename Rank>
class PathSet {
public:
    void clear() { ++m_stamp, m_count = 0; }

    bool contains(Rank rank) const
    {
        if (m_slots.empty())
            return false;
        for (std::size_t at = home(rank);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.stamp != m_stamp)
                return false;
            if (slot.rank == rank)
                return true;
        }
    }

    void insert(Rank rank)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        place(rank);
    }

private:
    struct Slot {
        Rank rank = 0;
        std::uint64_t stamp = 0; // the walk that filled it; 0, before any, is never a walk's
    };

    std::size_t home(Rank rank) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(rank) * 0x9E3779B97F4A7C15ull) >> m_shift) & m_mask;
    }

    void place(Rank rank)
    {
        std::size_t at = home(rank);
        while (m_slots[at].stamp == m_stamp) {
            if (m_slots[at].rank == rank)
                return;
            at = (at + 1) & m_mask;
        }
        m_slots[at] = {rank, m_stamp};
        ++m_count;
    }

    void grow()
    {
        std::vector<Rank> held;
        held.reserve(m_count);
        for (const Slot& slot : m_slots) {
            if (slot.stamp == m_stamp)
                held.push_back(slot.rank);
        }
        const std::size_t size = std::max<std::size_t>(64, 2 * m_slots.size());
        m_slots.assign(size, Slot{});
        m_mask = size - 1;
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(size));
        m_count = 0;
        for (const Rank rank : held)
            place(rank);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    unsigned m_shift = 63;
    std::size_t m_count = 0;
    std::uint64_t m_stamp = 1;
};

template <typename Shape>
class Walker {
public:
    using Sum = typename Shape::Sum;
    using Rank = typename Shape::Rank;

    Walker(const CensusMap<Shape>& map, CensusBits& images, RankSlice<Rank> slice, const std::vector<Rank>& known,
           std::vector<Sum>& found)
        : m_map(map), m_images(images), m_slice(slice), m_known(known), m_found(found), m_cursor(map)
    {
    }

    // Walks from every image of the words [firstWord, endWord) of the marks not done yet.
    void walkFrom(std::size_t firstWord, std::size_t endWord)
    {
        m_word = firstWord;
        m_endWord = endWord;
        m_bits = m_word < m_endWord ? m_images.word(m_word) : 0;
        std::size_t walking = 0;
        for (Lane& lane : m_lanes)
            walking += start(lane) ? 1 : 0;
        while (walking > 0) {
            for (Lane& lane : m_lanes) {
                if (lane.walking)
                    aim(lane);
            }
            for (Lane& lane : m_lanes) {
                if (lane.walking && !advance(lane))
                    --walking;
            }
        }
    }

private:
    // Thirty-two walks, not sixteen: once the marks outgrow the last-level cache (k = 38), a line
    // takes longer to come than sixteen stages of computing (one thread: the walks 0.88 of the
    // time with sixteen; fifteen threads and k = 30 the same either way).
    static constexpr std::size_t kLanes = 32;
    static constexpr std::size_t kShortPath = 16; // searched in place; longer paths get a set

    struct Lane {
        bool walking = false;
        bool fromTally = false;           // the head's image is still to compute
        std::vector<Rank> path;           // ranks, the head last
        PathSet<Rank> onPath;             // the same, once the path is long
        std::uint64_t tally = 0;          // the head's multiset
        Sum image;                        // T_k of the head
        std::uint64_t imageTally = 0;
        Rank imageRank = 0;
    };

    // The next image of the words not done yet, as the start of a new walk.
    bool start(Lane& lane)
    {
        for (;;) {
            while (m_bits == 0) {
                if (++m_word >= m_endWord)
                    return lane.walking = false;
                m_bits = m_images.word(m_word);
            }
            const std::uint64_t bit = m_word * 64 + static_cast<std::uint64_t>(std::countr_zero(m_bits));
            m_bits &= m_bits - 1;
            // Another walk of this task may have ended on it since the word was read.
            if (!m_images.test(bit))
                continue;
            const auto rank = static_cast<Rank>(m_slice.first + bit);
            lane.path.assign(1, rank);
            lane.image = m_cursor.at(rank).image;
            lane.fromTally = false;
            return lane.walking = true;
        }
    }

    // The head's image and its multiset, whose line is asked for. A walk's start has its image
    // from the cursor already.
    void aim(Lane& lane) const
    {
        if (lane.fromTally)
            lane.image = m_map.image(lane.tally);
        lane.imageTally = m_map.tally(lane.image);
        lane.imageRank = m_map.rank(lane.imageTally);
        if (m_slice.holds(lane.imageRank))
            m_images.prefetch(lane.imageRank - m_slice.first);
    }

    // One step onto the head's image; false when the walk has ended and no image is left to
    // start another.
    bool advance(Lane& lane)
    {
        const Rank next = lane.imageRank;
        if (m_slice.holds(next)) {
            if (!m_images.test(next - m_slice.first))
                return end(lane);
        } else if (next < m_slice.first || isKnown(next)) {
            return end(lane);
        }
        if (onPath(lane, next)) {
            m_found.push_back(lane.image);
            if (m_slice.size != m_map.multisetCount())
                keepCycle(lane, next);
            return end(lane);
        }
        lane.path.push_back(next);
        if (lane.path.size() > kShortPath) {
            if (lane.path.size() == kShortPath + 1) {
                for (const Rank rank : lane.path)
                    lane.onPath.insert(rank);
            } else {
                lane.onPath.insert(next);
            }
        }
        lane.tally = lane.imageTally;
        lane.fromTally = true;
        return true;
    }

    static bool onPath(const Lane& lane, Rank rank)
    {
        if (lane.path.size() <= kShortPath)
            return std::find(lane.path.begin(), lane.path.end(), rank) != lane.path.end();
        return lane.onPath.contains(rank);
    }

    // Whether rank, after the slice, is a member of a cycle found.
    bool isKnown(Rank rank) const
    {
        return std::binary_search(m_known.begin(), m_known.end(), rank) ||
               std::find(m_kept.begin(), m_kept.end(), rank) != m_kept.end();
    }

    // The members of the cycle that the path has just closed, from `entry` to its head, so that
    // the walks after it that run into it outside the slice stop there, rather than go round.
    void keepCycle(const Lane& lane, Rank entry)
    {
        const auto from = std::find(lane.path.begin(), lane.path.end(), entry);
        for (auto member = from; member != lane.path.end(); ++member) {
            if (!m_slice.holds(*member))
                m_kept.push_back(*member);
        }
    }

    bool end(Lane& lane)
    {
        for (const Rank rank : lane.path) {
            if (m_slice.holds(rank))
                m_images.reset(rank - m_slice.first);
        }
        lane.path.clear();
        lane.onPath.clear();
        return start(lane);
    }

    const CensusMap<Shape>& m_map;
    CensusBits& m_images;
    RankSlice<Rank> m_slice;
    const std::vector<Rank>& m_known;
    std::vector<Rank> m_kept; // members outside the slice of the cycles this task found
    std::vector<Sum>& m_found;
    RankCursor<Shape> m_cursor;
    std::array<Lane, kLanes> m_lanes;
    std::size_t m_word = 0;
    std::size_t m_endWord = 0;
    std::uint64_t m_bits = 0;
};

} // namespace

template <typename Shape>
std::vector<typename Shape::Sum> cycleMembers(const CensusMap<Shape>& map, CensusBits& images,
                                              RankSlice<typename Shape::Rank> slice,
                                              const std::vector<typename Shape::Rank>& known, unsigned threads,
                                              const std::function<void(std::uint64_t)>& advance)
{
    using Sum = typename Shape::Sum;
    constexpr std::size_t kTasks = 4096;
    const std::size_t words = images.wordCount();
    const std::size_t wordsPerTask = (words + kTasks - 1) / kTasks;
    const std::size_t tasks = (words + wordsPerTask - 1) / wordsPerTask;
    std::vector<std::vector<Sum>> found(tasks);
    runTasks(tasks, threads, [&](std::size_t task) {
        const std::size_t first = task * wordsPerTask;
        const std::size_t end = std::min(words, first + wordsPerTask);
        Walker<Shape>(map, images, slice, known, found[task]).walkFrom(first, end);
        if (advance)
            advance(std::min<std::uint64_t>(slice.size, end * 64) - first * 64);
    });
    std::vector<Sum> members;
    for (const auto& some : found)
        members.insert(members.end(), some.begin(), some.end());
    return members;
}

template std::vector<NarrowShape::Sum> cycleMembers(const CensusMap<NarrowShape>&, CensusBits&,
                                                    RankSlice<NarrowShape::Rank>, const std::vector<NarrowShape::Rank>&,
                                                    unsigned, const std::function<void(std::uint64_t)>&);
template std::vector<WideShape::Sum> cycleMembers(const CensusMap<WideShape>&, CensusBits&, RankSlice<WideShape::Rank>,
                                                  const std::vector<WideShape::Rank>&, unsigned,
                                                  const std::function<void(std::uint64_t)>&);
template std::vector<WidestShape::Sum> cycleMembers(const CensusMap<WidestShape>&, CensusBits&,
                                                    RankSlice<WidestShape::Rank>, const std::vector<WidestShape::Rank>&,
                                                    unsigned, const std::function<void(std::uint64_t)>&);

} // namespace velorin::detail
