#pragma once

class QApplication;

// Sets up what all windows of the program share: the widget style, whose button
// colours follow the palette on every platform, and the application icon, which the
// windows get once the first of them has shown its first frame.
void configureApplication(QApplication& app);

// Creates and shows the main window and runs the program until it ends.
int runProgram(QApplication& app);
