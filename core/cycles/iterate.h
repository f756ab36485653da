#pragma once

#include <cstdint>
#include <string>

#include "arith/digitpower.h"
#include "arith/limbs.h"

namespace velorin {

// One value of a cycle search after p, kept as a number: the map's imageWidth() limbs, or the
// empty text that T_k gives for k <= 0. A search prints an iterate only when it shows it.
// Its digit counts come with it, from the same pass that computed it.
class Iterate {
public:
    // Zero.
    explicit Iterate(const DigitPowerMap& map) : m_limbs(map.imageWidth(), 0) {}

    // This iterate becomes T_k of the number whose digits counts gives.
    void becomeImage(const DigitPowerMap& map, const detail::DigitCounts& counts)
    {
        m_isNumber = map.image(counts, m_limbs, m_counts);
    }

    // The counts of its digits: none for the empty text.
    const detail::DigitCounts& counts() const { return m_counts; }
    // Its limbs, lowest first; all zero for the empty text.
    detail::ConstLimbs limbs() const { return m_limbs; }
    // Its number of digits.
    std::int64_t length() const
    {
        return static_cast<std::int64_t>(detail::countOf(m_counts, 0) + detail::nonzeroDigits(m_counts));
    }

    std::string text() const
    {
        std::string text;
        if (m_isNumber)
            detail::appendDecimal(m_limbs, text);
        return text;
    }

    friend bool operator==(const Iterate&, const Iterate&) = default;

private:
    detail::Natural m_limbs;
    detail::DigitCounts m_counts{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool m_isNumber = true;
};

} // namespace velorin
