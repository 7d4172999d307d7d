#include "toolkit_setup.h"

#include "platform/qt_compat.h"

#include <QApplication>
#include <QPalette>
#include <QTranslator>

namespace {

// Qt's own light colours: what the Fusion style shows when no desktop theme hands it any.
// The window's fixed colours were chosen to stand on these faces and fields.
QPalette lightPalette()
{
    const QColor face(239, 239, 239);
    const QColor text(Qt::black);
    const QColor dark = face.darker(150);
    QPalette palette(text, face, face.lighter(150), dark, face.darker(130), text, Qt::white);
    palette.setColor(QPalette::Midlight, face.darker(130).lighter(110));
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    QColor placeholder = text;
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);

    const QColor disabledText(190, 190, 190);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    // Every role of every group is set, so nothing of a desktop palette can fill one in.
    platform::markEveryColourSet(palette);
    return palette;
}

}  // namespace

void setUpToolkitTextsAndColours(QApplication& app)
{
    // Linked in from a static library: nothing else would keep its initialiser.
    Q_INIT_RESOURCE(qt_translations);
    // Built in uncompressed, so the translator reads it in place from the program's image:
    // no file is opened and nothing depends on the locale the desktop runs in.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(qtTexts);

    // The program's colours, for the whole program and for each kind of widget that a
    // desktop theme may colour on its own (as Qt's GTK theme does from Qt 6.5 on).
    const QPalette light = lightPalette();
    QApplication::setPalette(light);
    for (const char* kind : {"QAbstractButton", "QToolButton", "QCheckBox", "QRadioButton", "QLabel",
                             "QMessageBoxLabel", "QLineEdit", "QTextEdit", "QTextControl", "QMenu", "QMenuBar",
                             "QAbstractItemView", "QHeaderView", "QTabBar", "QGroupBox"})
        QApplication::setPalette(light, kind);
}
