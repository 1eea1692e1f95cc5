#pragma once
// The program's own icons, from the icons folder of the installed data folder.

#include <QIcon>
#include <QPixmap>
#include <QString>

// "icons/<name>" read as PNG, null when it cannot be read. Named as PNG, the image
// reader skips asking each image plugin whether it knows the file, which loads them
// all at the first icon of a start.
QPixmap dataPixmap(const QString& name);
QIcon dataIcon(const QString& name);
