#pragma once
// The program's main window as the core keeps it: an object that boxes and dialogs belong
// to (platform/desktop/dialog_parent.h reads it as a widget).

class QObject;

// The program's main window (not owned; forgotten when it is destroyed); nullptr forgets it.
void setMainWindow(QObject* window);
QObject* mainWindow();
