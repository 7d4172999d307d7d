// The quiz's own start-up, main.cpp line for line, ended by the probe at its first frame.
#include "first_frame.h"

#include "app/startup.h"
#include "platform/platform_choice.h"

#include <QApplication>

int main(int, char* argv[])
{
    int argumentCount = 1;
    platform::chooseWindowSystem();
    QApplication app(argumentCount, argv);
    FirstFrameProbe probe;
    configureApplication(app);
    return runProgram(app);
}
