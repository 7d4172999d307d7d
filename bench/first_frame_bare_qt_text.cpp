// The floor for a window that shows any text: the bare Qt window with one label in
// Arial, which makes Qt set up its font database and a font before the first frame.
#include "first_frame.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int, char* argv[])
{
    int argumentCount = 1;
    QApplication app(argumentCount, argv);
    FirstFrameProbe probe;
    QWidget window;
    window.resize(622, 546);
    auto* label = new QLabel(QStringLiteral("Таблицы истинности"), &window);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setGeometry(24, 8, 300, 25);
    window.show();
    return app.exec();
}
