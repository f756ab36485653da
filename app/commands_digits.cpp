#include "selvane.h"

void Selvane::wireDigitCommands()
{
}
