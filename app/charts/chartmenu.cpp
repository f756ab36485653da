/*
 * Opens the two chart windows from the menu, after their input has been read and accepted; a
 * refusal or a cancelled dialog opens nothing.
 */
#include "charts/chartmenu.h"

#include <QMainWindow>

#include "arith/digitpower.h"
#include "charts/censusrangedialog.h"
#include "charts/censuswindow.h"
#include "charts/itinerarywindow.h"
#include "cycles/cyclecommand.h"

void openItineraryChart(QMainWindow& mainWindow, velorin::Window& window)
{
    const velorin::CycleFields fields = velorin::readCycleFields(window, velorin::kMillionCommand);
    if (fields.refusal)
        return;
    // No search runs here: the result only carries the refusal to the function that words it.
    velorin::SearchResult refused;
    refused.step = 1;
    refused.refusal = velorin::checkArgument(fields.p);
    if (refused.refusal) {
        window.show({fields.title, velorin::searchRefusalText(refused), velorin::Buttons::Ok, velorin::Field::Entier});
        return;
    }
    auto* chart = new ItineraryWindow(&mainWindow, window.field(velorin::Field::Ordrek), fields.k, fields.p);
    chart->show();
}

void openCensusChart(QMainWindow& mainWindow)
{
    const auto range = CensusRangeDialog::ask(&mainWindow);
    if (!range)
        return;
    // No pointer is kept: the window deletes itself when closed, and several can be open at once.
    auto* chart = new CensusWindow(&mainWindow, range->first, range->second);
    chart->show();
}
