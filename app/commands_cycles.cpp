/*
 * Connects the two cycle searches, through lambdas that add the results folder, and the date and
 * time button.
 */
#include "selvane.h"

#include "cycles/cyclecommand.h"
#include "common/dateetheure.h"

void Selvane::wireCycleCommands()
{
    onClick("Command3", [this](velorin::Window& w) { velorin::cycleSyracuse(w, m_folders.results); });
    onClick("Command4", [this](velorin::Window& w) { velorin::cycleUnMillion(w, m_folders.results); });
    onClick("Command14", &velorin::dateEtHeure);
}
