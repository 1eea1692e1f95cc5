#include "config/program_paths.h"

#include "platform/program_folder.h"

QString defaultSettingsFile()
{
    return joinPath(programFolder(), QStringLiteral("Settings.ini"));
}

QString defaultPresetsDir()
{
    return joinPath(programFolder(), QStringLiteral("Presets"));
}
