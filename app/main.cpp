#include "startup.h"

#include "platform/platform_choice.h"
#include "platform/qt_compat.h"

#include <QApplication>

int main(int, char* argv[])
{
    // The program takes no command line: Qt sees the program name only.
    int argumentCount = 1;
    platform::chooseWindowSystem();
    platform::scaleForHighDpiAsQt6Does();
    QApplication app(argumentCount, argv);
    configureApplication(app);
    return runProgram(app);
}
