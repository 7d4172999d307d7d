#pragma once

#include <QString>

namespace platform {

// The family the program's texts are set in: Arial where it is installed (Windows), else
// Liberation Sans, its metric twin, which fontconfig puts in Arial's place on Linux. A
// font asked for by a family that is not installed costs a search through every installed
// font for each script it shows, which on a desktop with thousands of fonts is most of the
// program's start-up; the installed family is the same face at no search. Where neither is
// installed it is "Arial", and the platform finds the nearest face as before.
QString arialFamily();

}  // namespace platform
