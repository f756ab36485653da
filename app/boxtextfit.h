#pragma once

#include <QString>

class QFont;

// Where a message box shows its text: in a label, word-wrapped at `width` pixels, or in the
// scrolling, selectable view.
struct BoxTextFit {
    bool scrolling = true;
    int width = 0;
};

// Beyond this many characters a text goes to the scrolling view without being measured: a label
// lays its text out whole, and no screen holds a text this long anyway.
inline constexpr qsizetype kMeasuredTextLength = 4000;

// Lays the text out as a word-wrapped label does (CR LF is one line break, a line breaks only
// between words), first at softWidth, where prose reads well, then at widestWidth, the widest
// the screen allows. The label takes the first width at which no line is wider than that width
// and the whole is at most tallest high, narrowed to its widest line; a text with a word (a long
// number) wider than widestWidth, or taller than the screen, goes to the scrolling view.
BoxTextFit fitBoxText(const QString& text, const QFont& font, int softWidth, int widestWidth, int tallest);
