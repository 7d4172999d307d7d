#include "startup.h"

#include "app_icon.h"
#include "main_window.h"

#include <QApplication>
#include <QStyleFactory>

void configureApplication(QApplication& app)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setWindowIcon(appIcon());
    app.setQuitOnLastWindowClosed(true);
}

int runProgram(QApplication& app)
{
    MainWindow window;
    window.show();
    return app.exec();
}
