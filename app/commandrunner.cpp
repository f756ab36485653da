#include "commandrunner.h"

#include <exception>
#include <new>
#include <optional>
#include <string>

#include <QString>

#include "busycursor.h"
#include "common/commandfault.h"
#include "common/texts.h"
#include "messagebox.h"

QString readableCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown.trimmed();
}

void runCommand(QWidget* owner, const QString& caption, const std::function<void()>& command)
{
    // The box is shown once the exception is over and the busy cursor gone: unwinding has then
    // given back everything that the command held.
    std::optional<std::string> fault;
    const auto stopped = [&](velorin::CommandFault kind, const std::string& description) {
        fault = velorin::commandFaultText(readableCaption(caption).toStdString(), kind, description);
    };
    try {
        const BusyCursor busy(BusyCursor::While::Computing);
        try {
            command();
        } catch (const std::bad_alloc&) {
            stopped(velorin::CommandFault::OutOfMemory, "");
        } catch (const std::exception& error) {
            stopped(velorin::CommandFault::Error, velorin::faultDescription(error));
        } catch (...) {
            stopped(velorin::CommandFault::Error, "");
        }
        if (!fault)
            return;
    } catch (...) {
        // Not even the text of the box could be made: nothing more can be said, and the window
        // must still not end.
        return;
    }
    try {
        showMessage(owner, {std::string(velorin::kCaption), *fault});
    } catch (...) {
        // The box itself could not be shown for want of memory: the window goes on without it.
    }
}
