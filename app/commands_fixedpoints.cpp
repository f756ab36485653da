/*
 * Connects the fixed-point search, asking for the machine's number of threads at each click.
 */
#include "selvane.h"

#include "common/taskpool.h"
#include "fixedpoints/fixedpointcommand.h"

void Selvane::wireFixedPointCommands()
{
    onClick("Command5", [this](velorin::Window& w) {
        velorin::rechercheDesPointsFixes(w, m_folders.results, m_listePfixe, velorin::machineThreads());
    });
}
