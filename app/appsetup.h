#pragma once

class QApplication;

// The look every run shares, the program's and the window tests': the Fusion style, the fixed
// font of the layout, and Qt's own French texts.
void configureApplication(QApplication& app);
