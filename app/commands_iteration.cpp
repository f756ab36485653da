/*
 * Connects the itinerary and iteration buttons directly, since their functions need only the
 * window.
 */
#include "selvane.h"

#include "iteration/itinerary.h"
#include "iteration/listing.h"

void Selvane::wireIterationCommands()
{
    onClick("Command2", &velorin::itineraire100);
    onClick("Command7", &velorin::itineraire50);
    onClick("Command6", &velorin::iterationDeP);
}
