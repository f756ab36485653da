#pragma once

#include "common/window.h"

namespace velorin {

// "Date et Heure": the current stamp under " Transformations selvanes sur les entiers".
void dateEtHeure(Window& window);

} // namespace velorin
