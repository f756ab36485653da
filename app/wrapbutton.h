#pragma once

#include <QPushButton>

class QColor;

// A command button whose caption wraps onto several lines, as the window's long captions need;
// QPushButton itself draws its text on one line only.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // Makes the button one flat colour (the yellow, mauve and magenta buttons): under Fusion a
    // palette colour turns into a gradient, and a style sheet with a border keeps it flat. Its
    // focus then shows as a black frame 2 px wide over that colour, where Fusion would tint the
    // whole button with its highlight.
    void setFlatColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_flat = false;
};
