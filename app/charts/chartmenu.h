// The chart windows that the menu "&Graphiques" opens.
#pragma once

class QMainWindow;

namespace velorin {
class Window;
}

// "&Itinéraire de p": the fields are read, and refused, through window as the 1,000,000-step
// cycle search reads them; then a chart window of its own computes and draws the itinerary.
void openItineraryChart(QMainWindow& mainWindow, velorin::Window& window);

// "&Recensement des cycles": asks for the range of powers, then a chart window of its own
// computes and draws the census of each.
void openCensusChart(QMainWindow& mainWindow);
