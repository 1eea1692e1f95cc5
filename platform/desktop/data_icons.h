#pragma once
// The program's own icons, from the icons folder of the installed data folder: drawn from
// their SVG so that they stay sharp at any scale, the PNG beside it where SVG cannot be read.

#include <QIcon>
#include <QPixmap>
#include <QString>

// "icons/<name>" (a ".png" name) through its ".svg" twin, else the PNG itself; null when
// neither reads. The PNG is read as PNG, so that the image reader never asks every image
// plugin in turn whether it knows the file (that would load them all at a start).
QIcon dataIcon(const QString& name);
// The icon at the PNG's size for the application's device pixel ratio.
QPixmap dataPixmap(const QString& name);
