#pragma once

#include "reference/reference_windows.h"

#include <QRect>
#include <QSize>
#include <QStringView>

class QPainter;

namespace reference {

// Everything that sets one reference window apart from the other two.
struct ReferenceWindowData {
    ReferenceKind kind;
    const char* objectName;
    QStringView caption;
    QRect clientArea;  // on the screen, in pixels at 96 dpi
    QSize pictureSize;  // in device-independent pixels
    void (*paintPicture)(QPainter&);
};

const ReferenceWindowData& referenceWindowData(ReferenceKind kind);

}  // namespace reference
