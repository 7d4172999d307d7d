#include "toolkit_setup.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

void setUpToolkitTextsAndColours(QApplication& app)
{
    // Built in uncompressed, so the translator reads it in place from the program's image:
    // no file is opened and nothing depends on the locale the desktop runs in.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(qtTexts);

    // Every role of every group is set, so a palette the desktop switches to later cannot
    // fill in any of them.
    QPalette light = QApplication::style()->standardPalette();
    light.setResolveMask(~QPalette::ResolveMask(0));
    QApplication::setPalette(light);
}
