// The reading of the power field against a plain model of the rules: a number is blanks, an
// optional sign, digits and a separator ("." or ",") with digits on one side of it at least, or
// digits alone, then blanks; T_k takes its nearest whole number, a half to the even one, within
// the signed 32-bit range and up to 34338.
// Input: one byte that picks an offset for NumberText::plus, then the field's text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "arith/digitpower.h"
#include "arith/limits.h"
#include "arith/numbertext.h"
#include "fuzzinput.h"

namespace {

using namespace velorin;
using fuzz::fail;

struct Model {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

bool allDigits(const std::string& text)
{
    return text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<Model> modelParse(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    Model model;
    if (text[0] == '+' || text[0] == '-') {
        model.negative = text[0] == '-';
        text.erase(0, 1);
    }
    const auto separator = text.find_first_of(".,");
    model.whole = text.substr(0, separator);
    if (separator != std::string::npos) {
        model.fraction = text.substr(separator + 1);
        if (!allDigits(model.fraction))
            return std::nullopt;
    }
    // Digits on one side of the separator at least: "3." and ".5" are numbers, "." is not.
    if (!allDigits(model.whole) || (model.whole.empty() && model.fraction.empty()))
        return std::nullopt;
    model.whole.erase(0, std::min(model.whole.find_first_not_of('0'), model.whole.size()));
    model.fraction.erase(model.fraction.find_last_not_of('0') + 1);
    if (model.whole.empty() && model.fraction.empty())
        model.negative = false;
    return model;
}

using Wide = __int128;

Wide wideValue(const std::string& digits)
{
    Wide value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The nearest whole number: a fraction above one half (as digit texts without trailing zeros,
// above "5" in text order) rounds up, exactly "5" goes to the even neighbour. Nothing when the
// whole part alone is beyond any 64-bit value.
std::optional<Wide> modelRounded(const Model& model)
{
    if (model.whole.size() > 30)
        return std::nullopt;
    Wide magnitude = wideValue(model.whole);
    if (model.fraction > "5" || (model.fraction == "5" && magnitude % 2 != 0))
        ++magnitude;
    return model.negative ? -magnitude : magnitude;
}

std::string normalText(const Model& model)
{
    return (model.negative ? "-" : "") + (model.whole.empty() ? std::string("0") : model.whole)
         + (model.fraction.empty() ? "" : "." + model.fraction);
}

void checkPlus(const NumberText& number, const Model& model, std::int64_t offset)
{
    const NumberText sum = number.plus(offset);
    if (offset != std::numeric_limits<std::int64_t>::min()) {
        const NumberText back = sum.plus(-offset);
        if (back.negative != number.negative || back.whole != number.whole || back.fraction != number.fraction)
            fail("plus(offset) then plus(-offset) does not give the number back", normalText(model));
    }
    if (model.whole.size() > 15 || model.fraction.size() > 18)
        return;
    // Exactly, in units of the last fraction digit.
    Wide scale = 1;
    for (std::size_t i = 0; i < model.fraction.size(); ++i)
        scale *= 10;
    Wide x = wideValue(model.whole) * scale + wideValue(model.fraction);
    if (model.negative)
        x = -x;
    x += Wide{offset} * scale;
    const bool negative = x < 0;
    const Wide magnitude = negative ? -x : x;
    std::string whole, fraction;
    for (Wide w = magnitude / scale; w > 0; w /= 10)
        whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
    Wide f = magnitude % scale;
    for (std::size_t i = 0; i < model.fraction.size(); ++i, f /= 10)
        fraction.insert(fraction.begin(), static_cast<char>('0' + static_cast<int>(f % 10)));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (sum.negative != (negative && magnitude != 0) || sum.whole != whole || sum.fraction != fraction)
        fail("plus(offset) is not the exact sum", normalText(model) + " + " + std::to_string(offset));
}

constexpr std::int64_t kOffsets[] = {0, 1, -1, 12, -12, 1000000007, -1000000007,
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::int64_t offset = kOffsets[data[0] % std::size(kOffsets)];
    const std::string text(fuzz::bytes(data + 1, size - 1));
    const auto number = NumberText::parse(text);
    const auto model = modelParse(text);
    const PowerReading reading = readPower(text);

    if (number.has_value() != model.has_value())
        fail(number ? "parse accepted a text that is not a number" : "parse refused a number", text);
    if (!number) {
        if (reading.refusal.kind != Refusal::Kind::PowerNotANumber || reading.refusal.detail != text)
            fail("a power that is not a number must be refused as such", text);
        return 0;
    }
    if (number->negative != model->negative || number->whole != model->whole || number->fraction != model->fraction)
        fail("parse read another number than the text holds", text);
    if (number->isWhole() != model->fraction.empty() || number->isZero() != (model->whole.empty() && model->fraction.empty()))
        fail("isWhole or isZero disagrees with the digits", text);

    // The nearest whole number and the power that T_k takes from it.
    const auto rounded = modelRounded(*model);
    constexpr Wide lowest = std::numeric_limits<std::int32_t>::min();
    constexpr Wide highest = std::numeric_limits<std::int32_t>::max();
    const bool inRange = rounded && *rounded >= lowest && *rounded <= highest;
    const auto got = number->roundedHalfEven(lowest, highest);
    if (got.has_value() != inRange || (got && Wide{*got} != *rounded))
        fail("roundedHalfEven is not the nearest whole number, a half to the even one", text);
    Refusal::Kind expected = Refusal::Kind::None;
    if (!inRange)
        expected = Refusal::Kind::PowerOutOfRange;
    else if (*rounded > kMaxPower)
        expected = Refusal::Kind::PowerTooLarge;
    if (reading.refusal.kind != expected || (expected == Refusal::Kind::None && Wide{reading.k} != *rounded))
        fail("readPower took another power than the text's nearest whole number", text);
    if (expected != Refusal::Kind::None && reading.refusal.detail != text)
        fail("a refused power must be quoted as typed", text);

    // Where a double holds the text closely enough, the rounding mode of the machine agrees. The
    // fuzz targets never set a locale, so strtod reads "." here as in C.
    const std::string normal = normalText(*model);
    const double asDouble = std::strtod(normal.c_str(), nullptr);
    if (number->toDouble() != asDouble)
        fail("toDouble is not the floating-point reading of the text", text);
    if (model->whole.size() <= 9 && model->fraction.size() <= 5 && std::nearbyint(asDouble) != static_cast<double>(*rounded))
        fail("the nearest whole number differs from the floating-point rounding", text);

    checkPlus(*number, *model, offset);
    return 0;
}
