#pragma once

class QApplication;

// The look every run shares, the program's and the window tests': the Fusion style with the
// focus frame of focusframe.h on every button, the fixed font of the layout, and Qt's own French
// texts.
void configureApplication(QApplication& app);
