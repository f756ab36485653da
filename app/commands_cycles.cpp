#include "selvane.h"

void Selvane::wireCycleCommands()
{
}
