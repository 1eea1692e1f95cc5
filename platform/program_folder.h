#pragma once
// The program folder: the per-user folder that holds the presets, the settings file,
// the countries files, the manual and the icons. $TRESSALINE_HOME overrides it.

#include <QString>

// $TRESSALINE_HOME, else $XDG_DATA_HOME/Tressaline (~/.local/share/Tressaline).
QString programFolder();

// The installed, read-only data the program folder is seeded from.
QString installedDataFolder();

// Creates the program folder (mode 0700) when missing and copies in every installed
// file it does not hold yet; never overwrites the user's files. Also removes what an
// interrupted atomic write left behind. False when the folder cannot be created.
bool prepareProgramFolder();

// Removes the temporary files that an interrupted atomic write left in `folder`.
void removeInterruptedWrites(const QString& folder);

// Joins a folder and a name with the platform separator.
QString joinPath(const QString& folder, const QString& name);
