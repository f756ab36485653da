/*
 * Polls every 5 ms for a visible modal message box, which works while the box blocks its caller
 * because its own event loop still runs the timer. Each box is recorded, matched with the next
 * queued answer and closed by a queued click. When no answer fits, the failure text is set and the
 * first button is clicked anyway, so that the test does not hang.
 */
#include "boxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

BoxAnswerer::BoxAnswerer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
    m_timer.start();
}

void BoxAnswerer::queue(const QStringList& answers)
{
    m_answers += answers;
}

// The function given to inspectWith() stays in force.
void BoxAnswerer::clear()
{
    m_answers.clear();
    m_shown.clear();
    m_failure.clear();
}

void BoxAnswerer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("velorinAnswered").toBool())
        return;
    // The box can still be up at the next tick, so this mark prevents a second answer.
    box->setProperty("velorinAnswered", true);
    if (m_inspect)
        m_inspect(*box);
    Box seen{box->windowTitle(), box->text(), {}, {}};
    const auto buttons = box->buttons();
    for (QAbstractButton* button : buttons)
        seen.buttons << button->text();
    QString answer;
    if (!m_answers.isEmpty()) {
        answer = m_answers.takeFirst();
    } else if (seen.buttons == QStringList{QStringLiteral("OK")} || seen.buttons.size() == 1) {
        answer = seen.buttons.value(0);
    } else {
        m_failure = QStringLiteral("unexpected question: ") + seen.text;
        answer = seen.buttons.value(0);
    }
    QAbstractButton* target = nullptr;
    for (QAbstractButton* button : buttons) {
        // "Oui" answers the button "&Oui": the answer is what the user reads.
        if (QString(button->text()).remove(u'&') == answer || (answer == QLatin1String("Ok") && buttons.size() == 1))
            target = button;
    }
    if (!target) {
        m_failure = QStringLiteral("no button ") + answer + QStringLiteral(" in box: ") + seen.text;
        target = buttons.value(0);
    }
    seen.answer = target ? QString(target->text()).remove(u'&') : QString();
    m_shown << seen;
    // Queued, so that poll() has returned before the click closes the box.
    if (target)
        QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
}
