// The floor for the quiz in a web page: Qt for WebAssembly alone with one window of the
// quiz's size and one label, built with the same Qt and the same link options.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int, char* argv[])
{
    int argumentCount = 1;
    QApplication app(argumentCount, argv);
    QWidget window;
    window.resize(622, 546);
    auto* label = new QLabel(QStringLiteral("Таблицы истинности"), &window);
    label->setGeometry(24, 8, 300, 25);
    window.showNormal();
    return app.exec();
}
