#pragma once

#include <string>

namespace velorin::detail {

// The French reason for an errno value, as the file messages quote it between parentheses.
std::string reasonText(int error);

} // namespace velorin::detail
