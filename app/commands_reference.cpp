#include "selvane.h"

void Selvane::wireReferenceCommands()
{
}
