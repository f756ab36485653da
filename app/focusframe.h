#pragma once

#include <QProxyStyle>
#include <QRect>

class QPainter;

// The focus of every button and of the text panes: a black frame 2 px wide along the inside of
// the widget's rectangle, leaving the colour within it as it is.
inline constexpr int kFocusFrameWidth = 2;
void paintFocusFrame(QPainter& painter, const QRect& rect);

// The program's style: the base style (Fusion), except that a push button with the focus shows
// the frame above in place of the base style's own focus, a 1-px frame in the highlight colour
// that many users do not see. The buttons of the message boxes and of the About box are plain
// QPushButtons, so the style is where they all get it.
class FocusFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
