#include "selvane.h"

#include "cycles/timing.h"

void Selvane::wireCycleCommands()
{
    onClick("Command14", &velorin::dateEtHeure);
}
