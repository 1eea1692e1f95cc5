#pragma once
// Where the settings file and the presets folder lie unless start-up is told otherwise;
// the paths in use are sSettingsFile and sPresetsDir (state/program_state.h).

#include <QString>

// program folder & "/Settings.ini"
QString defaultSettingsFile();
// program folder & "/Presets"
QString defaultPresetsDir();
