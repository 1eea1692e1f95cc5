#pragma once
// Where the settings file and the presets folder lie unless start-up is told otherwise,
// and the two paths as the dialogs that read them are given them.

#include <QString>

// The settings file and the presets folder in use (the main window's sSettingsFile and
// sPresetsDir).
struct ProgramPaths {
    QString settingsFile;
    QString presetsDir;
};

// program folder & "/Settings.ini"
QString defaultSettingsFile();
// program folder & "/Presets"
QString defaultPresetsDir();
