#pragma once

#include "common/window.h"

class QWidget;

// The title of a box that has no title of its own: the application's name.
inline constexpr const char* kApplicationName = "Velorin";

// Shows one modal message box as every command shows them: no icon, plain text exactly as given
// (CR LF included), OK or Oui/Non (O and N answer). The box is as wide as its title bar needs, up
// to the screen's width; a text that would not fit the screen in a label, even wrapped at the
// screen's width, is shown in a scrolling, selectable area. Ctrl+C copies the exact text, or the
// exact selection.
velorin::Answer showMessage(QWidget* parent, const velorin::Message& message);
