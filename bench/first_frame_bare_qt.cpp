// The floor: Qt alone showing an empty window of the quiz window's size, with the style
// Qt chooses by itself, ended by the probe at its first frame.
#include "first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int, char* argv[])
{
    int argumentCount = 1;
    QApplication app(argumentCount, argv);
    FirstFrameProbe probe;
    QWidget window;
    window.resize(622, 546);
    window.show();
    return app.exec();
}
