// Writes the program's icon as PNG files for the desktop's icon theme. The files are
// drawn by the same code that gives the windows their icon, so there is one icon.
// Usage: render_app_icons OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for every size, as the hicolor theme lays them out.
#include "app/app_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_app_icons OUTPUT_FOLDER NAME SIZE...\n");
        return 2;
    }
    // Pixmaps need a GUI application; it sees no arguments, they are this tool's own.
    int qtArgumentCount = 1;
    QGuiApplication app(qtArgumentCount, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(QStringLiteral("%1/%2.png").arg(apps, name));
        if (!folder.mkpath(apps) || !drawAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
