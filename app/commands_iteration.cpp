#include "selvane.h"

void Selvane::wireIterationCommands()
{
}
