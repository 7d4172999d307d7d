#include "platform/fonts.h"

#include <QFontDatabase>

// A browser page has no fonts of the machine's for the program: it brings Liberation Sans,
// Arial's metric twin, so that every line fits as on a desktop.
// Outside any namespace, as the resource's initialiser is declared there.
static void addFontResource() { Q_INIT_RESOURCE(web_fonts); }

namespace platform {

QString arialFamily()
{
    static const QString family = [] {
        addFontResource();
        for (const char* face : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        return QStringLiteral("Liberation Sans");
    }();
    return family;
}

}  // namespace platform
