#pragma once
// The desktop's file-type associations: which program opens a file of a given type.

#include <QString>

// The full path of the executable of the default application for `filePath`'s type
// (shared-mime-info for the type, xdg-mime for the default application, its desktop
// file's Exec line for the program), or empty text when there is none.
QString defaultApplicationFor(const QString& filePath);

// True when a file or folder exists at `path` (empty text gives false).
bool FolderFileExists(const QString& path);
