#pragma once

#include <string>

namespace velorin {

// Whatever shows a web page to the user. The window's implementation hands the address to the
// desktop's browser as one argument, through no command line.
class Browser {
public:
    virtual ~Browser() = default;

    // Opens the page; false when no browser could be started for it.
    virtual bool open(const std::string& address) = 0;
};

} // namespace velorin
