#pragma once

#include <QPixmap>
#include <QSize>

#include <string_view>

// Draws a bank expression as one line of white bold anti-aliased sans-serif text on
// window green (0, 128, 0): "·" and "+" as signs, brackets, and "¬X" as a bar
// 3 pixels thick over the letter X alone. `size` is in device-independent pixels;
// the pixmap holds size × devicePixelRatio device pixels and carries that ratio,
// so it stays sharp on high-DPI screens.
QPixmap drawExpressionPicture(std::string_view expression, QSize size, qreal devicePixelRatio);
