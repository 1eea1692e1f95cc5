#pragma once
// The per-user settings store: text values by key in the application's "Settings"
// section, kept by QSettings; a test installs a store of its own.

#include <optional>
#include <QString>

// A write of the store that did not reach its file: which file, and why.
struct SettingsSaveFailure {
    QString file;
    QString reason;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or `fallback` when the key is absent.
    virtual QString value(const QString& key, const QString& fallback) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    virtual bool contains(const QString& key) const = 0;
    // The failure of the latest write, if it failed; cleared by the call. The values
    // stay readable meanwhile, and a later write that succeeds saves them all.
    virtual std::optional<SettingsSaveFailure> takeSaveFailure() = 0;
};

// The store in use: the QSettings one unless a test installed another.
SettingsStore& settingsStore();
// Installs `replacement` (not owned); nullptr restores the QSettings store.
void setSettingsStore(SettingsStore* replacement);
