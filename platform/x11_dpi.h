#pragma once

// The logical DPI an X11 desktop sets, read as Qt's X11 platform (xcb) reads it when it
// connects, in Qt 5.15 and Qt 6 alike: the Xft.dpi X resource, or the Xft/DPI setting of an
// XSETTINGS manager, which wins. Where neither sets one, Qt 5 falls back to the DPI the X
// server reports from its screen's size in millimetres and Qt 6 to 96.

#include <QByteArray>

#include <optional>

namespace platform {

// The Xft.dpi value in the X resources (the root window's RESOURCE_MANAGER text): the last
// one that is a number, a fraction rounded; none where there is none.
std::optional<int> xftDpiResource(const QByteArray& resources);

// The setting NAME in the data of an XSETTINGS manager (its _XSETTINGS_SETTINGS property),
// where it is an integer or a text holding one; none where it is missing, or the data is cut
// short before it. Xft/DPI is the DPI times 1024.
std::optional<int> xsettingsNumber(const QByteArray& settings, const QByteArray& name);

// Whether one X screen's desktop sets a logical DPI: the XSETTINGS value wins over the
// resource, and a DPI below 1 sets none.
bool desktopSetsDpi(std::optional<int> resourceDpi, std::optional<int> xsettingsDpiTimes1024);

// Whether the desktop sets a logical DPI on any screen of the X server that DISPLAY names;
// none where no X server is reachable.
std::optional<bool> x11DesktopSetsDpi();

}  // namespace platform
