#include "program_paths.h"

#include "program_folder.h"

QString sSettingsFile;
QString sPresetsDir;
QString sServiceFile;

QString defaultSettingsFile()
{
    return joinPath(programFolder(), QStringLiteral("Settings.ini"));
}

QString defaultPresetsDir()
{
    return joinPath(programFolder(), QStringLiteral("Presets"));
}
