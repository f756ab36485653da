/*
 * Paints a push button in layers: the style draws the button without its text, then the wrapped
 * caption goes on top, and in flat mode a focus frame last.
 */
#include "wrapbutton.h"

#include <QColor>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "focusframe.h"

void WrapButton::setFlatColour(const QColor& colour)
{
    m_flat = true;
    // Each arg() fills the lowest-numbered marker left, so the order must stay red, green, blue.
    setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); color: black;"
                                 " border: 1px solid rgb(96, 96, 96); }"
                                 "QPushButton:pressed { border: 2px inset rgb(64, 64, 64); }")
                      .arg(colour.red())
                      .arg(colour.green())
                      .arg(colour.blue()));
}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied only after the copy above, or the style would draw the caption too, on one line.
    option.text.clear();
    if (m_flat)
        option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // TextShowMnemonic turns "&" into an underline instead of printing it.
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    if (m_flat && hasFocus())
        paintFocusFrame(painter, rect());
}
