#include "charts/chartmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "arith/digitpower.h"
#include "charts/censusrangedialog.h"
#include "charts/censuswindow.h"
#include "charts/itinerarywindow.h"
#include "commandrunner.h"
#include "cycles/cyclecommand.h"

namespace {

void openItinerary(QMainWindow& mainWindow, velorin::Window& window)
{
    const velorin::CycleFields fields = velorin::readCycleFields(window, velorin::kMillionCommand);
    if (fields.refusal)
        return;
    velorin::SearchResult refused;
    refused.step = 1;
    refused.refusal = velorin::checkArgument(fields.p);
    if (refused.refusal) {
        window.show({fields.title, velorin::searchRefusalText(refused)});
        return;
    }
    auto* chart = new ItineraryWindow(&mainWindow, window.field(velorin::Field::Ordrek), fields.k, fields.p);
    chart->show();
}

void openCensus(QMainWindow& mainWindow)
{
    const auto range = CensusRangeDialog::ask(&mainWindow);
    if (!range)
        return;
    auto* chart = new CensusWindow(&mainWindow, range->first, range->second);
    chart->show();
}

} // namespace

void installChartMenu(QMainWindow& mainWindow, velorin::Window& window)
{
    QMenuBar* bar = mainWindow.menuBar();
    auto* menu = new QMenu(QStringLiteral("&Graphiques"), bar);
    menu->setObjectName(QStringLiteral("mnuGraphiques"));
    const QList<QAction*> menus = bar->actions();
    bar->insertMenu(menus.isEmpty() ? nullptr : menus.constFirst(), menu);
    QAction* itinerary = menu->addAction(QString::fromUtf8("&Itinéraire de p"));
    itinerary->setObjectName(QStringLiteral("mnuGraphItineraire"));
    QAction* census = menu->addAction(QStringLiteral("&Recensement des cycles"));
    census->setObjectName(QStringLiteral("mnuGraphRecensement"));
    QObject::connect(itinerary, &QAction::triggered, &mainWindow, [&mainWindow, &window, itinerary] {
        runCommand(&mainWindow, itinerary->text(), [&] { openItinerary(mainWindow, window); });
    });
    QObject::connect(census, &QAction::triggered, &mainWindow, [&mainWindow, census] {
        runCommand(&mainWindow, census->text(), [&] { openCensus(mainWindow); });
    });
}
