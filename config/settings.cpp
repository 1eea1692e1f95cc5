#include "config/settings.h"

#include "config/program_paths.h"
#include "platform/conversions.h"
#include "platform/settings_store.h"

namespace {

struct SettingDefinition {
    const char* name;
    QString (*defaultValue)();
};

QString text(const char* value)
{
    return QString::fromLatin1(value);
}

const SettingDefinition& definition(SettingKey key)
{
    static const SettingDefinition table[] = {
        {"SettingsFilePath", [] { return defaultSettingsFile(); }},
        {"PresetsDir", [] { return defaultPresetsDir(); }},
        {"ColorStandard", [] { return text("1"); }},
        {"Startup", [] { return text("0"); }},
        {"Country", [] { return text("US"); }},
        {"USAuto", [] { return text("1"); }},
        {"Pressed", [] { return text("0"); }},
        {"Close", [] { return text("0"); }},
        {"Left", [] { return text("100"); }},
        {"Top", [] { return text("100"); }},
        {"Option", [] { return QString(); }},
        {"PostalCodeSearchAddress", [] { return text(TRESSALINE_POSTAL_SEARCH_ADDRESS); }},
        {"DownloadServer", [] { return text(TRESSALINE_DOWNLOAD_SERVER); }},
        {"DownloadFtpUrl", [] { return text(TRESSALINE_DOWNLOAD_FTP_URL); }},
        {"OnlineHelp", [] { return text(TRESSALINE_ONLINE_HELP); }},
        {"BrowserTitles",
         [] {
             return text("Internet Explorer,Netscape,Mozilla,Chromium,Chrome,Firefox,Edge,Brave,"
                         "Opera,Vivaldi");
         }},
    };
    return table[int(key)];
}

const QString comboPhoneKey = QStringLiteral("ComboPhone");

} // namespace

QString settingText(SettingKey key)
{
    const SettingDefinition& def = definition(key);
    return settingsStore().value(QString::fromLatin1(def.name), def.defaultValue());
}

qint16 settingInt16(SettingKey key)
{
    return toInt16(settingText(key));
}

double settingNumber(SettingKey key)
{
    return toDouble(settingText(key));
}

bool settingTruth(SettingKey key)
{
    return toTruthValue(settingText(key));
}

void storeSetting(SettingKey key, const QString& value)
{
    settingsStore().setValue(QString::fromLatin1(definition(key).name), value);
}

void storeSetting(SettingKey key, int value)
{
    storeSetting(key, QString::number(value));
}

qint32 comboPhoneForList()
{
    return toInt32(settingsStore().value(comboPhoneKey, text("37")));
}

qint32 comboPhoneForReading()
{
    return toInt32(settingsStore().value(comboPhoneKey, text("38")));
}

void storeComboPhone(qint32 fieldId)
{
    settingsStore().setValue(comboPhoneKey, QString::number(fieldId));
}

QString presetOptionKey(const QString& caption)
{
    return caption + QStringLiteral("_option");
}

qint16 presetOption(const QString& caption)
{
    return toInt16(settingsStore().value(presetOptionKey(caption), text("0")));
}

void storePresetOption(const QString& caption, int option)
{
    settingsStore().setValue(presetOptionKey(caption), QString::number(option));
}
