#pragma once

#include <QRect>

class QPainter;

// The focus of the coloured buttons and of the text panes: a black frame 2 px wide along the
// inside of the widget's rectangle, leaving the colour within it as it is.
inline constexpr int kFocusFrameWidth = 2;
void paintFocusFrame(QPainter& painter, const QRect& rect);
