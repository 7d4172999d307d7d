#pragma once

class QApplication;

// Sets up what all windows of the program share: the widget style, whose button
// colours follow the palette on every platform, and the application icon.
void configureApplication(QApplication& app);

// Creates and shows the main window and runs the program until it ends.
int runProgram(QApplication& app);
