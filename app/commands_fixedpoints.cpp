#include "selvane.h"

void Selvane::wireFixedPointCommands()
{
}
