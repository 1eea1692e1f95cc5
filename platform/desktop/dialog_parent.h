#pragma once
// The window that the program's message boxes and dialogs belong to, so that the window
// manager keeps them in front of it, also when it stays on top of other programs.

#include "platform/main_window.h"

class QWidget;

// The owner of a box or dialog about to open: the modal dialog in front, else the active
// window, else the main window while it shows; nullptr when none of them shows.
QWidget* dialogParent();

// Names `owner` as the window that the top-level `dialog` stands in front of, without
// making the dialog its child.
void setDialogOwner(QWidget& dialog, QWidget* owner);
