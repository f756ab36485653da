// The window's command table: for every control and menu entry, its name, its caption and the
// call of the core behind it. The window builds its buttons' captions and its menu from here and
// connects each control to its row, so this one file tells what every control runs.
#include "commands.h"

#include <algorithm>
#include <array>

#include "arith/transformcommand.h"
#include "charts/chartmenu.h"
#include "common/dateetheure.h"
#include "common/taskpool.h"
#include "cycles/cyclecommand.h"
#include "desktopbrowser.h"
#include "digits/digitcommands.h"
#include "digits/silhouettecount.h"
#include "digits/silhouettelist.h"
#include "fixedpoints/fixedpointcommand.h"
#include "iteration/itinerary.h"
#include "iteration/listing.h"
#include "narcissistic/narcissisticcommand.h"
#include "reference/fulltable.h"
#include "reference/helptexts.h"
#include "reference/weblinks.h"
#include "selvane.h"
#include "websetting.h"

namespace {

using Control = WindowCommand::Control;

// The page is a template argument because run is a plain function pointer, which cannot carry a
// captured value. Each page thus has a function of its own, whose address goes straight into the
// table.
template <velorin::WebPage page>
void openPage(CommandContext&, velorin::Window& w)
{
    DesktopBrowser browser;
    // The base of the addresses is asked for at each call rather than kept from an earlier one,
    // and the browser object lives only for this call.
    velorin::ouvrirPage(w, browser, webBaseSetting(), page);
}

// The names here are the keys that the menu field of the entries below refers to, so renaming a
// menu means changing its entries too. The order of the rows is the order of the bar.
constexpr std::array kMenus{
    WindowMenu{"mnuGraphiques", "&Graphiques"},
    WindowMenu{"mnuAide", "&?"},
};

// The lambdas capture nothing, which lets them become the plain function pointers that run holds;
// whatever a command needs must come through the context or the window. The order of the rows has
// a meaning: it is the tab order of the buttons, so Command5 stands after Command7 and the rows
// must not be sorted by name. Names must be unique, because findWindowCommand() stops at the first
// match. The array deduces its size, so a new row needs no count changed.
constexpr std::array kCommands{
    WindowCommand{"Quitter", Control::Button, nullptr, "&Quitter", [](CommandContext& c, velorin::Window&) { c.window.close(); }},
    WindowCommand{"Principe", Control::Button, nullptr, "&PRINCIPE (détails sur la page théorique)",
                  [](CommandContext& c, velorin::Window& w) { velorin::principe(w, c.folders.results); }},
    WindowCommand{"Command2", Control::Button, nullptr, "100  itérés  de:",
                  [](CommandContext&, velorin::Window& w) { velorin::itineraire100(w); }},
    WindowCommand{"Command3", Control::Button, nullptr, "Recherche de CYCLES  (100.000 itérations)",
                  [](CommandContext& c, velorin::Window& w) { velorin::cycleSyracuse(w, c.folders.results); }},
    WindowCommand{"Command4", Control::Button, nullptr, "Recherche de CYCLES  (1.000.000 itérations)",
                  [](CommandContext& c, velorin::Window& w) { velorin::cycleUnMillion(w, c.folders.results); }},
    WindowCommand{"Command6", Control::Button, nullptr, "Itération de p (1000)",
                  [](CommandContext&, velorin::Window& w) { velorin::iterationDeP(w); }},
    WindowCommand{"Command7", Control::Button, nullptr, "50  itérés de:",
                  [](CommandContext&, velorin::Window& w) { velorin::itineraire50(w); }},
    WindowCommand{"Command5", Control::Button, nullptr,
                  "Recherche des POINTS FIXES  (si k chiffres, nombres narcissiques parfaits)",
                  [](CommandContext& c, velorin::Window& w) {
                      // The context holds only a reference to the list, so the string must live
                      // elsewhere, longer than the context, for one search to leave it to the
                      // next. The number of threads is asked for at each run.
                      velorin::rechercheDesPointsFixes(w, c.folders.results, c.listePfixe, velorin::machineThreads());
                  }},
    WindowCommand{"Command8", Control::Button, nullptr, "Nombre de chiffres de p ",
                  [](CommandContext&, velorin::Window& w) { velorin::nombreDeChiffres(w); }},
    WindowCommand{"Command10", Control::Button, nullptr, "Transformé de p",
                  [](CommandContext&, velorin::Window& w) { velorin::transformeDeP(w); }},
    WindowCommand{"Command13", Control::Button, nullptr, "Liste des silhouettes de 1 à 9999",
                  [](CommandContext& c, velorin::Window& w) {
                      // Takes the data folder and the cap on the data files shown, where the
                      // searches above take the results folder.
                      velorin::listeDesSilhouettes(w, c.folders.data, c.dataFileLimit);
                  }},
    WindowCommand{"Command9", Control::Button, nullptr, "Liste des nombres narcissiques parfaits d'ordre k  ",
                  [](CommandContext&, velorin::Window& w) { velorin::narcissiquesDOrdreK(w); }},
    WindowCommand{"Command11", Control::Button, nullptr, "Nombre de silhouettes à  k chiffres",
                  [](CommandContext&, velorin::Window& w) { velorin::nombreDeSilhouettes(w); }},
    WindowCommand{"Command12", Control::Button, nullptr, "Tous les nombres narcissiques parfaits (k=1 à k=39)",
                  [](CommandContext& c, velorin::Window& w) {
                      // Same folder and same cap as Command13, so a change of the cap in the
                      // context reaches both lists.
                      velorin::tousLesNarcissiques(w, c.folders.data, c.dataFileLimit);
                  }},
    WindowCommand{"Command14", Control::Button, nullptr, "Date et Heure",
                  [](CommandContext&, velorin::Window& w) { velorin::dateEtHeure(w); }},
    WindowCommand{"Command15", Control::Button, nullptr, "Silhouette de p",
                  [](CommandContext&, velorin::Window& w) { velorin::silhouetteDeP(w); }},
    WindowCommand{"Command16", Control::Button, nullptr, "Vers la page théorique sur les transformations selvanes",
                  &openPage<velorin::WebPage::Selvane>},
    WindowCommand{"Command17", Control::Button, nullptr, "Vers le site KALDOR", &openPage<velorin::WebPage::Index>},
    WindowCommand{"Command18", Control::Button, nullptr, "Vers la page des systèmes dynamiques",
                  &openPage<velorin::WebPage::SystDyn>},
    WindowCommand{"Command1", Control::Button, nullptr, "Vider la fenêtre d'édition",
                  [](CommandContext&, velorin::Window& w) { w.setPane(std::string()); }},
    WindowCommand{"mnuGraphItineraire", Control::MenuEntry, "mnuGraphiques", "&Itinéraire de p",
                  [](CommandContext& c, velorin::Window& w) { openItineraryChart(c.window, w); }},
    WindowCommand{"mnuGraphRecensement", Control::MenuEntry, "mnuGraphiques", "&Recensement des cycles",
                  [](CommandContext& c, velorin::Window&) { openCensusChart(c.window); }},
    WindowCommand{"mnuApropos", Control::MenuEntry, "mnuAide", "&A propos",
                  [](CommandContext& c, velorin::Window&) { c.window.showAbout(); }},
    WindowCommand{"mnuInfo", Control::MenuEntry, "mnuAide", "&Information",
                  [](CommandContext&, velorin::Window& w) { velorin::information(w); }},
    WindowCommand{"mnuHtml", Control::MenuEntry, "mnuAide", "&Fichier web mode d'emploi", &openPage<velorin::WebPage::Velorin>},
};

} // namespace

// The span looks at a constant table that lasts as long as the program, so callers may keep it,
// and the pointers to names and captions in it, without copying.
std::span<const WindowMenu> windowMenus()
{
    return kMenus;
}

// Views the same table that findWindowCommand() searches: a pointer which that function returns is
// the address of one of these rows.
std::span<const WindowCommand> windowCommands()
{
    return kCommands;
}

// Looks through the rows one by one, which is enough for a table this short. The pointer returned
// is to a constant row and must not be deleted.
const WindowCommand* findWindowCommand(std::string_view name)
{
    // The string_view on one side makes this compare characters, not addresses, and the case
    // counts: "Command10" is found, "command10" is not.
    const auto row = std::ranges::find_if(kCommands, [name](const WindowCommand& c) { return c.name == name; });
    // The end must be tested before the row is read: "mnuInfo" gives the address of its row, while
    // an unknown or empty name gives nullptr.
    return row == kCommands.end() ? nullptr : &*row;
}
