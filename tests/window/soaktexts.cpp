/*
 * Makes random texts for a number and for a power, mixing ordinary values with limits and
 * malformed input. The choices all go through below() and its single generator, so the order of
 * calls shapes the texts: one more draw anywhere shifts the later ones.
 */
#include "soaktexts.h"

#include <QStringList>

#include "arith/digitpower.h"

namespace {

// Every limit of the power field and its neighbours: the signed 32-bit range, the largest power
// T_k takes, 12 and 57 where the fixed-point search changes its rule, halves that round both ways.
const QStringList kLimitPowers = {
    "0", "1", "2", "11", "12", "13", "57", "32767", "32768", "34338", "34339", "2147483647",
    "2147483648", "-1", "-2147483648", "-2147483649", "3.5", "12.5", "1e3", "2,5", " 3 ", "03",
};

} // namespace

// n must be at least 1, as the distribution includes both of its ends.
int SoakTexts::below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

QString SoakTexts::digits(int count, bool leadingZeros)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Without leading zeros the first digit is 1 + below(9), so 1 to 9; the others are 0 to 9.
        const int low = (i == 0 && !leadingZeros) ? 1 : 0;
        text += QChar(u'0' + low + below(10 - low));
    }
    return text;
}

QString SoakTexts::junk()
{
    static const QStringList kJunk = {
        "", " ", "   ", "\t", "-", "+", "-0", "+5", "-12", "- 3", "abc", "12a3", "3 4", "\x01", "7\x7f",
        "\r\n", "é", "été", "\u0663", "\uFF13", "€", "𝟗", "<b>", "<b>3</b>", "&amp;", "1.5", "1,5", "3.5",
        "12.5", "1e3", "0x1F", "∞", "NaN", "inf", "'", "\"", "%s%n", "\\", "\u202E789",
    };
    return kJunk[below(kJunk.size())];
}

QString SoakTexts::number()
{
    // Of 20 draws, 3 give junk, 5 give long or zero-padded numbers and 12 give plain small ones.
    switch (below(20)) {
    case 0:
    case 1:
    case 2:
        return junk();
    case 3:
        return digits(32767, false);
    case 4:
        return below(2) ? digits(32768, false) : QString(32767, u'9');
    case 5:
        return QStringLiteral("000") + digits(1 + below(6), true);
    case 6:
        return digits(20 + below(40), false);
    case 7: {
        // 40 characters with seven nines or more: the digit count's second box.
        QString text = digits(40, false);
        for (int i = 0; i < 7; ++i)
            text[below(40)] = u'9';
        return text;
    }
    default:
        return QString::number(below(2) ? below(10) : below(100000));
    }
}

QString SoakTexts::power()
{
    // Junk gets 1 draw in 10, the limits 2, a power up to 59 gets 1, and 1 to 10 the other 6.
    switch (below(10)) {
    case 0:
        return junk();
    case 1:
    case 2:
        return kLimitPowers[below(kLimitPowers.size())];
    case 3:
        return QString::number(below(60));
    default:
        return QString::number(1 + below(10));
    }
}

bool SoakTexts::isHeavyPower(const QString& power)
{
    const velorin::PowerReading reading = velorin::readPower(power.toStdString());
    // A refused power is not heavy, and neither is 200 itself; 201 is.
    return !reading.refusal && reading.k > 200;
}
