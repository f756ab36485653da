#pragma once

#include <functional>

class QString;
class QWidget;

// The one place where the command of every control runs, the window's buttons and menu entries
// and the About box's buttons alike. While the command computes, the busy cursor shows (lifted
// while its boxes wait for the user). Whatever exception the command lets out is caught here:
// the memory that it held is given back as the exception leaves it, a box under the window's
// caption says that the command named by its caption stopped and why, and the window goes on
// working, its fields as the command left them. The result files never keep a part of a record:
// an append that an exception stops is cut back before the exception leaves it.
void runCommand(QWidget* owner, const QString& caption, const std::function<void()>& command);

// A control's caption as the user reads it: without the "&" that marks its access key ("&&"
// stands for one "&") and without the blanks at its ends.
QString readableCaption(const QString& caption);
