#include "busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool busy()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Qt applies an override cursor to every window at once, and its X11 platform sends the request
// to the display before it returns: the pointer changes without the event loop, which a command
// does not return to.
void setBusy()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

} // namespace

BusyCursor::BusyCursor(While phase) : m_phase(phase)
{
    if (m_phase == While::Computing) {
        setBusy();
        return;
    }
    while (busy()) {
        QGuiApplication::restoreOverrideCursor();
        ++m_lifted;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_phase == While::Computing) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    for (int i = 0; i < m_lifted; ++i)
        setBusy();
}
