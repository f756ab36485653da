/*
 * Connects the digit and silhouette buttons; only the list of silhouettes needs a lambda, to pass
 * the data folder and the cap.
 */
#include "selvane.h"

#include "digits/digitcommands.h"
#include "digits/silhouettecount.h"
#include "digits/silhouettelist.h"

void Selvane::wireDigitCommands()
{
    onClick("Command8", &velorin::nombreDeChiffres);
    onClick("Command15", &velorin::silhouetteDeP);
    onClick("Command11", &velorin::nombreDeSilhouettes);
    onClick("Command13", [this](velorin::Window& w) { velorin::listeDesSilhouettes(w, m_folders.data, m_dataFileLimit); });
}
