#pragma once

class QWidget;

// Gives the controls of the main window their Russian names and descriptions for screen
// readers and automation: each grid cell says its column and row, each header which
// header it is, each picture its expression in words, each button what it does, and
// each label whose text changes what it shows. The controls are found by their object
// names. Labels whose text changes keep an empty accessible name, so that their text is
// what is read and every change of it is announced.
void describeForAssistiveTechnology(QWidget* mainWindow);
