#include "census/censuswalks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_set>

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
// Each step of a walk reads a cache line at a place no one can foresee, so a task keeps several
// walks going and takes them a stage at a time: while the line of one is on its way, the others
// compute. Walks start from the images of a range of ranks in rank order, whose images come
// from the cursor for three additions.
class Walker {
public:
    Walker(const CensusMap& map, CensusBits& images, std::vector<CensusSum>& found)
        : m_map(map), m_images(images), m_found(found), m_cursor(map)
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
    static constexpr std::size_t kLanes = 16;
    static constexpr std::size_t kShortPath = 16; // searched in place; longer paths get a set

    struct Lane {
        bool walking = false;
        bool fromTally = false;                   // the head's image is still to compute
        std::vector<std::uint32_t> path;          // ranks, the head last
        std::unordered_set<std::uint32_t> onPath; // the same, once the path is long
        std::uint64_t tally = 0;                  // the head's multiset
        CensusSum image;                          // T_k of the head
        std::uint64_t imageTally = 0;
        std::uint32_t imageRank = 0;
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
            const auto rank =
                static_cast<std::uint32_t>(m_word * 64 + static_cast<std::size_t>(std::countr_zero(m_bits)));
            m_bits &= m_bits - 1;
            // Another walk of this task may have ended on it since the word was read.
            if (!m_images.test(rank))
                continue;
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
        m_images.prefetch(lane.imageRank);
    }

    // One step onto the head's image; false when the walk has ended and no image is left to
    // start another.
    bool advance(Lane& lane)
    {
        const std::uint32_t next = lane.imageRank;
        if (!m_images.test(next))
            return end(lane);
        if (onPath(lane, next)) {
            m_found.push_back(lane.image);
            return end(lane);
        }
        lane.path.push_back(next);
        if (lane.path.size() > kShortPath) {
            if (lane.onPath.empty())
                lane.onPath.insert(lane.path.begin(), lane.path.end());
            else
                lane.onPath.insert(next);
        }
        lane.tally = lane.imageTally;
        lane.fromTally = true;
        return true;
    }

    static bool onPath(const Lane& lane, std::uint32_t rank)
    {
        if (lane.path.size() <= kShortPath)
            return std::find(lane.path.begin(), lane.path.end(), rank) != lane.path.end();
        return lane.onPath.count(rank) != 0;
    }

    bool end(Lane& lane)
    {
        for (const std::uint32_t rank : lane.path)
            m_images.reset(rank);
        lane.path.clear();
        if (!lane.onPath.empty())
            lane.onPath.clear(); // which would clear every bucket of a set that once grew
        return start(lane);
    }

    const CensusMap& m_map;
    CensusBits& m_images;
    std::vector<CensusSum>& m_found;
    RankCursor m_cursor;
    std::array<Lane, kLanes> m_lanes;
    std::size_t m_word = 0;
    std::size_t m_endWord = 0;
    std::uint64_t m_bits = 0;
};

} // namespace

std::vector<CensusSum> cycleMembers(const CensusMap& map, CensusBits& images, unsigned threads,
                                    const std::function<void(std::uint64_t)>& advance)
{
    constexpr std::size_t kTasks = 4096;
    const std::size_t words = images.wordCount();
    const std::size_t wordsPerTask = (words + kTasks - 1) / kTasks;
    const std::size_t tasks = (words + wordsPerTask - 1) / wordsPerTask;
    std::vector<std::vector<CensusSum>> found(tasks);
    runTasks(tasks, threads, [&](std::size_t task) {
        const std::size_t first = task * wordsPerTask;
        const std::size_t end = std::min(words, first + wordsPerTask);
        Walker(map, images, found[task]).walkFrom(first, end);
        if (advance)
            advance(std::min<std::uint64_t>(map.multisetCount(), end * 64) - first * 64);
    });
    std::vector<CensusSum> members;
    for (const auto& some : found)
        members.insert(members.end(), some.begin(), some.end());
    return members;
}

} // namespace velorin::detail
