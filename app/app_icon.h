#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, shared by all its windows: drawn, never read from a file.
// The design is laid out on a 48 × 48 grid and scales to any size.
QPixmap drawAppIcon(int size, qreal devicePixelRatio = 1.0);

// The icon with pixmaps at the usual sizes (16 to 256 pixels).
QIcon appIcon();
