#include "focusframe.h"

#include <QPainter>

void paintFocusFrame(QPainter& painter, const QRect& rect)
{
    constexpr int w = kFocusFrameWidth;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), Qt::black);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), Qt::black);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), Qt::black);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), Qt::black);
}
