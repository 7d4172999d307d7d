#pragma once

#include <emscripten/val.h>

// The web page's side of the program, for the platform layer's web variant.
namespace platform {

// Where Qt keeps its windows and the mirror of their controls: a shadow tree of the page's
// screen area (the page's document before Qt has made it).
emscripten::val windowsRoot();

// Has Qt mirror the controls as page elements for the page's screen reader from the start,
// with the values typed into text fields, and makes the page's live region.
void mirrorControlsForScreenReaders();

}  // namespace platform
