/*
 * Paints a long text without the focus from a stored pixmap, and lets QLineEdit paint everything
 * else. The pixmap is found by comparing states, and is made by sending QLineEdit's own painting
 * to m_target.
 */
#include "fieldedit.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    // Comparing this count spares comparing texts of millions of characters.
    connect(this, &QLineEdit::textChanged, this, [this] { ++m_revision; });
}

FieldEdit::State FieldEdit::state() const
{
    return {m_revision,         size(),     cursorPosition(),          selectionStart(),
            selectionLength(),  isEnabled(), isActiveWindow(),         isReadOnly(),
            palette().cacheKey(), font().key(), devicePixelRatioF()};
}

QPaintDevice* FieldEdit::redirected(QPoint* offset) const
{
    if (!m_target)
        return QLineEdit::redirected(offset);
    if (offset)
        *offset = QPoint();
    return m_target;
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus() || text().size() <= kPictureLength) {
        // Frees the pixmaps while they are not needed.
        m_pictures.clear();
        QLineEdit::paintEvent(event);
        return;
    }
    const State now = state();
    auto found = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const Picture& p) { return p.state == now; });
    if (found == m_pictures.end()) {
        // Sized in device pixels: a field 300 wide at a ratio of 2 gets 600.
        QPixmap pixmap(size() * now.pixelRatio);
        pixmap.setDevicePixelRatio(now.pixelRatio);
        pixmap.fill(Qt::transparent);
        // The line edit paints itself, whole, into the picture instead of the widget: its frame
        // and text, over transparency where it draws nothing (its rounded corners).
        m_target = &pixmap;
        QPaintEvent whole(rect());
        QLineEdit::paintEvent(&whole);
        // Cleared before the painter below opens on this widget, or it would be sent to the pixmap
        // too.
        m_target = nullptr;
        m_pictures.prepend({now, pixmap});
        if (m_pictures.size() > 2)
            m_pictures.removeLast();
        found = m_pictures.begin();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, found->pixmap);
}
