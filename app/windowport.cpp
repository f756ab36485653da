#include "windowport.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>

#include "messagebox.h"
#include "textpane.h"

WindowPort::WindowPort(QWidget* owner, QLineEdit* entier, QLineEdit* ordrek, QLineEdit* elem, TextPane* pane)
    : m_owner(owner), m_entier(entier), m_ordrek(ordrek), m_elem(elem), m_pane(pane), m_clock(&WindowPort::systemStamp)
{
}

QLineEdit* WindowPort::edit(velorin::Field which) const
{
    switch (which) {
    case velorin::Field::Entier:
        return m_entier;
    case velorin::Field::Ordrek:
        return m_ordrek;
    case velorin::Field::Elem:
        break;
    }
    return m_elem;
}

std::string WindowPort::field(velorin::Field which) const
{
    return edit(which)->text().toStdString();
}

void WindowPort::setField(velorin::Field which, const std::string& text)
{
    QLineEdit* target = edit(which);
    target->setText(QString::fromStdString(text));
    target->setCursorPosition(0);
    target->repaint();
}

void WindowPort::setPane(const std::string& text)
{
    m_pane->setExactText(text);
    // Painted now: a long command that follows does not return to the event loop.
    m_pane->viewport()->repaint();
}

velorin::Answer WindowPort::show(const velorin::Message& message)
{
    const velorin::Answer answer = showMessage(m_owner, message);
    if (message.refusedField) {
        // The field to correct takes the focus with its whole text selected, the cursor at its
        // start so that the field shows its beginning. The window may not be active again yet:
        // the field then gets the focus when it is, and a line edit keeps its selection then.
        QLineEdit* field = edit(*message.refusedField);
        field->setFocus(Qt::OtherFocusReason);
        field->setSelection(static_cast<int>(field->text().size()), -static_cast<int>(field->text().size()));
    }
    return answer;
}

velorin::Stamp WindowPort::now()
{
    return m_clock();
}

velorin::Stamp WindowPort::systemStamp()
{
    return stampOf(QDateTime::currentDateTime(), QLocale::system());
}

velorin::Stamp WindowPort::stampOf(const QDateTime& moment, const QLocale& system)
{
    const QString text = dateLocale(system).toString(moment.date(), QLocale::ShortFormat) + u' '
                       + moment.time().toString(QStringLiteral("HH:mm:ss"));
    return {text.toStdString(), moment.toSecsSinceEpoch()};
}

QLocale WindowPort::dateLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return system;
}
