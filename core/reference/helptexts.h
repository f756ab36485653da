#pragma once

#include <string>

#include "common/appfolders.h"

namespace velorin {

class Window;

// The nine lines about the buttons, joined by CR LF, with no line end after the last.
std::string informationText();

// The principle of the maps: three paragraphs joined by CR LF, no line end after the last; the
// sentences of a paragraph follow each other with no blank after the full stop. When the result
// files go to the user's folder rather than the program's, a fourth line names that folder.
std::string principeText(const ResultFolder& results = {});

// "&Information": the information text replaces the pane.
void information(Window& window);

// "&PRINCIPE (détails sur la page théorique)": the principle in a box under the power title,
// whatever the power field holds; the pane is left alone and no page is opened.
void principe(Window& window, const ResultFolder& results = {});

} // namespace velorin
