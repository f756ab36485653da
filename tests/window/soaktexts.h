#pragma once

#include <QString>

#include <random>

// The texts a careless or curious user may put in the fields: numbers of every length (leading
// zeros, 32767 and 32768 digits), blanks, signs, letters, markup, control characters, non-ASCII,
// decimals with "." and ",", and powers at and around every limit of the power field.
class SoakTexts {
public:
    explicit SoakTexts(std::mt19937& random) : m_random(random) {}

    // A text for entier or elem: mostly numbers that a search can follow to a cycle.
    QString number();
    // A text for ordrek: mostly small powers, often a limit, sometimes junk.
    QString power();
    // Whether a power text is one at which the searches take seconds per question.
    static bool isHeavyPower(const QString& power);

private:
    QString junk();
    QString digits(int count, bool leadingZeros);
    int below(int n);

    std::mt19937& m_random;
};
