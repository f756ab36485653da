#include "selvane.h"

#include "cycles/cyclecommand.h"
#include "common/dateetheure.h"

void Selvane::wireCycleCommands()
{
    onClick("Command3", [this](velorin::Window& w) { velorin::cycleSyracuse(w, m_appFolder); });
    onClick("Command4", [this](velorin::Window& w) { velorin::cycleUnMillion(w, m_appFolder); });
    onClick("Command14", &velorin::dateEtHeure);
}
