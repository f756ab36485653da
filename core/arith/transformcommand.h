#pragma once

#include <string>
#include <string_view>

namespace velorin {

class Window;

// The title of the boxes of "Transformé de p".
std::string transformTitle(std::string_view powerText);

// "Transformé de p": replaces p by T_k(p) and announces a fixed point. A p or a power that T_k
// cannot use is refused in a box, and p keeps its text.
void transformeDeP(Window& window);

} // namespace velorin
