/*
 * Connects the button that transforms p straight to its core function.
 */
#include "selvane.h"

#include "arith/transformcommand.h"

void Selvane::wireArithCommands()
{
    onClick("Command10", &velorin::transformeDeP);
}
