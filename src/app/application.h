// Room app (src/app/): the start: main, the application, the command line, --report and the
// display probe. It may include every room; none includes it.
//
// Start-up: the application title, the decimal separator and the settings window.
#pragma once

class QApplication;

namespace skyframe {

// Reads the decimal separator from the user's locale: the first character of its decimal
// symbol, "." when it has none.
void readDecimalSeparator();

// Sets up the application object: names, the separator and its renewal on a locale change.
void setUpApplication(QApplication &app);

// Creates the settings window, shows it and runs the event loop.
int runApplication(QApplication &app);

} // namespace skyframe
