#pragma once
// The installed services: the service files of the presets folder, listed for the
// preset buttons' lists and the editor.

#include <QString>
#include <QStringList>

// The text from the first "." of a file name to its end; empty without a ".".
QString Get_Extension(const QString& fileName);

// The text after the last separator, with ".isf" removed.
QString Get_Service_Name(const QString& fileName);

// The names (file-name form) of the service files of `folder` (ordinary files whose
// extension is exactly ".isf"), in listing order; none when the folder is missing.
QStringList Get_Service_Files(const QString& folder);
