#pragma once

// What differs between Qt 5.15 and Qt 6, in one place: the program and its tests use
// these instead of version checks of their own.

#include <QMargins>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>

class QIcon;
class QPalette;
class QPixmap;

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 6 knows it as a meta-type of its own; Qt 5 needs telling (test data columns).
Q_DECLARE_METATYPE(QMargins)

// Qt 6.4's u"…"_s, for the tests' Russian texts.
namespace Qt {
inline namespace StringLiterals {
inline QString operator""_s(const char16_t* text, std::size_t length)
{
    return QString::fromUtf16(text, static_cast<int>(length));
}
}  // namespace StringLiterals
}  // namespace Qt
#endif

namespace platform {

// What a native event filter writes its result to.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
using NativeEventResult = long;
#else
using NativeEventResult = qintptr;
#endif

// Makes Qt scale the windows for the screen as Qt 6 does by itself: by the desktop's
// scale, fractional scales kept as they are, pictures at the screen's pixel density; on an
// X server whose desktop sets no DPI, scale 1 whatever DPI the server reports.
// Call before the application object is made.
void scaleForHighDpiAsQt6Does();

// An icon that `draw` makes the first time anything asks it for a picture or its sizes.
QIcon iconDrawnOnFirstUse(QIcon (*draw)());

// Marks every colour of `palette` as set, so that nothing of a desktop's palette is
// filled in where it is used.
void markEveryColourSet(QPalette& palette);

// Forgets that the program was asked to end while no event loop ran. Qt 5 remembers it and
// ends every later event loop at once, a message box's among them; Qt 6 does not. For the
// tests, which make one main window after another in one process.
void forgetQuitRequest();

// The font families installed, as the font database lists them.
QStringList installedFontFamilies();

// A pixmap's size in device-independent pixels.
QSizeF deviceIndependentSize(const QPixmap& pixmap);

// Makes Qt 5 meet a screen reader as Qt 6 does: the AT-SPI bridge (Linux) goes live only
// once it is connected to the accessibility bus, and no new control takes over the
// identity of one that is gone. Call right after the application object is made.
void meetScreenReadersAsQt6Does();

}  // namespace platform
