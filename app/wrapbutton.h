#pragma once

#include <QPushButton>

// A command button whose caption wraps onto several lines, as the window's long captions need;
// QPushButton itself draws its text on one line only.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
