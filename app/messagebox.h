#pragma once

#include "common/window.h"

class QWidget;

// The title of a box that has no title of its own: the application's name.
inline constexpr const char* kApplicationName = "Velorin";

// Shows one modal message box as every command shows them: no icon, plain text exactly as given
// (CR LF included), OK or Oui/Non. A text too long for the screen is shown in a scrolling,
// selectable area while the box stays within the screen.
velorin::Answer showMessage(QWidget* parent, const velorin::Message& message);
