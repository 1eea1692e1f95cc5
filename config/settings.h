#pragma once
// The one table of the per-user settings: every key with its default and typed
// readers. No other file names a key or repeats a default.

#include <QString>

enum class SettingKey {
    SettingsFilePath, // path of the settings file
    PresetsDir,       // presets folder, without a trailing separator
    ColorStandard,    // 1 Standard, 0 Modern
    Startup,          // 0 show contact info, 1 show blank fields
    Country,          // default country shown in Preferences
    USAuto,           // 1 on: US address auto-recognition
    Pressed,          // index 0..3 of the pressed preset button
    Close,            // "Do not close this window after the request is sent."
    Left,             // main window position in twips
    Top,
    Option,                  // index of the selected option at shutdown (never read)
    PostalCodeSearchAddress, // host and path of the form-post postal-code search
    DownloadServer,          // host (optionally host:port) of the service download server
    DownloadFtpUrl,          // the download server's ftp address, opened in the browser
    OnlineHelp,              // address of the online help page
    BrowserTitleWords,       // comma-separated words that name a browser in a window title
};

// The stored text, or the key's default when absent.
QString settingText(SettingKey key);
// The stored value as a 2-byte integer; a text that is no number raises 13.
qint16 settingInt16(SettingKey key);
// The stored value as a number; raises 13 for a text that is no number.
double settingNumber(SettingKey key);
// The stored value read as a truth value ("True", "False" or a number); raises 13.
bool settingTruth(SettingKey key);

void storeSetting(SettingKey key, const QString& value);
void storeSetting(SettingKey key, int value);

// "ComboPhone": the phone field chosen in the phone list. Its default depends on the
// reader: 37 when the list is filled, 38 when the phone field is read.
qint32 comboPhoneForList();
qint32 comboPhoneForReading();
void storeComboPhone(qint32 fieldId);

// caption & "_option": the address option remembered for a preset button's caption.
QString presetOptionKey(const QString& caption);
qint16 presetOption(const QString& caption);
void storePresetOption(const QString& caption, int option);
