/*
 * Watches for a visible modal window every 2 ms and clicks one of its buttons, chosen by a seeded
 * generator. poll() offers the window first to the message box handler, then to the About handler,
 * and each returns whether it recognised the window; one that neither knows becomes the failure
 * text. Clicks go through the event queue, and a mark on the window keeps later ticks away until
 * the click has returned.
 */
#include "randomanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Set on a widget while a click of ours on it waits in the event queue or runs.
const char* const kPending = "velorinSoakPending";

// The click may run a nested event loop or destroy its window, hence the QPointer, which reads as
// null once the owner is gone.
void clickLater(QWidget* owner, QAbstractButton* button)
{
    owner->setProperty(kPending, true);
    QMetaObject::invokeMethod(
        button,
        [owner = QPointer<QWidget>(owner), button] {
            button->click();
            if (owner)
                owner->setProperty(kPending, false);
        },
        Qt::QueuedConnection);
}

} // namespace

RandomAnswerer::RandomAnswerer(std::uint32_t seed, QObject* parent) : QObject(parent), m_random(seed)
{
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, &RandomAnswerer::poll);
    m_timer.start();
}

bool RandomAnswerer::chance(double p)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p;
}

void RandomAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property(kPending).toBool())
        return;
    if (!answerMessageBox(modal) && !answerAbout(modal))
        m_failure = QStringLiteral("unexpected modal window ") + modal->objectName();
}

bool RandomAnswerer::answerMessageBox(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return false;
    // This mark is never removed, unlike kPending, so a box that outlives its click is neither
    // counted nor answered twice.
    if (box->property("velorinAnswered").toBool())
        return true;
    box->setProperty("velorinAnswered", true);
    ++m_boxes;
    m_lastTitle = box->windowTitle();
    m_lastText = box->text().left(300);
    const auto buttons = box->buttons();
    QAbstractButton* target = nullptr;
    if (buttons.size() == 1) {
        target = buttons.front();
    } else {
        ++m_questions;
        const QString wanted = chance(m_yesChance) ? QStringLiteral("&Oui") : QStringLiteral("&Non");
        for (QAbstractButton* button : buttons) {
            if (button->text() == wanted)
                target = button;
        }
    }
    if (!target) {
        m_failure = QStringLiteral("a box without the expected buttons: ") + m_lastText;
        target = buttons.value(0);
    }
    if (target)
        clickLater(box, target);
    return true;
}

// cmdOK is chosen with chance 0.4, and Command1 and Command2 with 0.6 * 0.5 = 0.3 each.
bool RandomAnswerer::answerAbout(QWidget* modal)
{
    if (modal->objectName() != QLatin1String("About"))
        return false;
    // Mostly the web buttons first, so that their pages open while the box stays up.
    const char* name = chance(0.4) ? "cmdOK" : (chance(0.5) ? "Command1" : "Command2");
    auto* button = modal->findChild<QPushButton*>(QLatin1String(name));
    if (!button) {
        m_failure = QStringLiteral("the About box has no button ") + QLatin1String(name);
        // True because the window was recognised; false would make poll() overwrite this failure
        // with its own.
        return true;
    }
    ++m_aboutClicks;
    clickLater(modal, button);
    return true;
}
