// The menu "&Graphiques" of the main window and the chart windows it opens.
#pragma once

class QMainWindow;

namespace velorin {
class Window;
}

// Puts the menu "&Graphiques" (mnuGraphiques) before "&?", with "&Itinéraire de p"
// (mnuGraphItineraire) and "&Recensement des cycles" (mnuGraphRecensement). Each click opens a
// chart window of its own; the fields are read, and refused, through window as the 1,000,000-step
// cycle search reads them.
void installChartMenu(QMainWindow& mainWindow, velorin::Window& window);
