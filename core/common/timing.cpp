/*
 * Turns two stamps into the box that reports a run's duration: their difference is clamped to 32
 * bits, then split from days down to seconds.
 */
#include "common/timing.h"

#include <algorithm>
#include <limits>

namespace velorin {

std::string ConvertirSecondes(std::int32_t seconds)
{
    std::int32_t s = seconds;
    // Each call takes its unit out of s, so the calls must run from the largest unit down: 3661
    // gives 1 hour, 1 minute, 1 second.
    const auto part = [&s](std::int32_t unit, const char* name) {
        if (s < unit)
            return std::string();
        const std::int32_t count = s / unit;
        s -= count * unit;
        return std::to_string(count) + name;
    };
    const std::string days = part(86400, " Jour(s)");
    const std::string hours = part(3600, " Heure(s)");
    const std::string minutes = part(60, " Minute(s)");
    const std::string rest = s >= 0 ? std::to_string(s) + " Seconde(s)" : std::string();
    return days + " " + hours + " " + minutes + " " + rest;
}

std::int32_t elapsedSeconds(const Stamp& start, const Stamp& end)
{
    // Subtracted in 64 bits, so that a large difference is clamped, not wrapped by the cast.
    const std::int64_t difference = end.seconds - start.seconds;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

Message timingBox(const Stamp& start, const Stamp& end)
{
    return {"Début du calcul: " + start.text, "Temps de calcul: " + ConvertirSecondes(elapsedSeconds(start, end))};
}

} // namespace velorin
