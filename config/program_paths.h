#pragma once
// The program-wide paths, set at start-up and kept until exit.

#include <QString>

// Path of the settings INI file; the file that an empty INI file argument stands for.
extern QString sSettingsFile;
// Folder of the service files, without a trailing separator.
extern QString sPresetsDir;
// Path of the selected service's file; empty until a service is selected.
extern QString sServiceFile;

// program folder & "/Settings.ini"
QString defaultSettingsFile();
// program folder & "/Presets"
QString defaultPresetsDir();
