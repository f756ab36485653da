#pragma once

#include "reference/browser.h"

// Shows pages in the desktop's web browser. The address goes to QDesktopServices as one URL:
// no shell and no command line ever sees it.
class DesktopBrowser : public velorin::Browser {
public:
    bool open(const std::string& address) override;
};
