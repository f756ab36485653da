#include "fieldedit.h"

#include <QPainter>
#include <QTimer>

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { ++m_revision; });
}

FieldEdit::State FieldEdit::state() const
{
    return {m_revision,         size(),     cursorPosition(),          selectionStart(),
            selectionLength(),  isEnabled(), isActiveWindow(),         isReadOnly(),
            palette().cacheKey(), font().key(), devicePixelRatioF()};
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    if (m_painting || hasFocus() || text().size() <= kPictureLength) {
        m_pictures.clear();
        QLineEdit::paintEvent(event);
        return;
    }
    const State now = state();
    for (const Picture& picture : std::as_const(m_pictures)) {
        if (picture.state == now) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, picture.pixmap);
            return;
        }
    }
    // A widget cannot paint itself into a picture while it paints: this paint is a line edit's,
    // and the picture is made once the event loop runs again, if the field still shows the same.
    // A text painted once only is laid out once only.
    QLineEdit::paintEvent(event);
    m_pending = now;
    QTimer::singleShot(0, this, [this] { makePicture(); });
}

void FieldEdit::makePicture()
{
    const State now = state();
    if (!(now == m_pending) || hasFocus() || !isVisible() || text().size() <= kPictureLength)
        return;
    for (const Picture& picture : std::as_const(m_pictures)) {
        if (picture.state == now)
            return;
    }
    QPixmap pixmap(size() * now.pixelRatio);
    pixmap.setDevicePixelRatio(now.pixelRatio);
    pixmap.fill(Qt::transparent);
    // The line edit paints itself into the picture: its frame and text, over transparency where
    // it draws nothing (its rounded corners), as over the window.
    m_painting = true;
    render(&pixmap, QPoint(), QRegion(), RenderFlags());
    m_painting = false;
    m_pictures.prepend({now, pixmap});
    if (m_pictures.size() > 2)
        m_pictures.removeLast();
}
