/*
 * Draws the focus frame as four filled strips and has the style paint it over a push button that
 * was first drawn as if it had no focus.
 */
#include "focusframe.h"

#include <QPainter>
#include <QStyleOptionButton>

void paintFocusFrame(QPainter& painter, const QRect& rect)
{
    constexpr int w = kFocusFrameWidth;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), Qt::black);
    // QRect::bottom() is top + height - 1, hence the + 1: with top 0 and height 33 the strip
    // starts at 31 and covers rows 31 and 32.
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), Qt::black);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), Qt::black);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), Qt::black);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || !(button->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option belongs to the caller and is const, so the focus flag is cleared in a copy.
    QStyleOptionButton unfocused = *button;
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &unfocused, painter, widget);
    painter->save();
    paintFocusFrame(*painter, button->rect);
    painter->restore();
}
