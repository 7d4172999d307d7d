#pragma once

class QApplication;

// Makes what Qt itself draws and writes fit the program whatever the desktop is set to:
// Qt's own texts (the cells' context menu, the message box's button) in Russian under
// any locale, from the translation built into the program; and the light standard
// colours of the program's style, so that the window's fixed colours always stand on
// the light button faces and text fields they were chosen for, under a dark desktop
// palette too. Call once the program's style is set, before the first window.
void setUpToolkitTextsAndColours(QApplication& app);
