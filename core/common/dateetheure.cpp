/*
 * Shows a fixed heading and the window's current stamp in one call.
 */
#include "common/dateetheure.h"

namespace velorin {

void dateEtHeure(Window& window)
{
    window.show({" Transformations selvanes sur les entiers", window.now().text});
}

} // namespace velorin
