#pragma once
// The per-user settings store: text values by key in the application's "Settings"
// section. One production store (QSettings) and one in-memory double.

#include <optional>
#include <QHash>
#include <QString>
#include <utility>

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

class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() { setSettingsStore(this); }
    ~MemorySettingsStore() override { setSettingsStore(nullptr); }
    MemorySettingsStore(const MemorySettingsStore&) = delete;
    MemorySettingsStore& operator=(const MemorySettingsStore&) = delete;

    QString value(const QString& key, const QString& fallback) const override
    {
        return values.value(key, fallback);
    }
    void setValue(const QString& key, const QString& value) override
    {
        values.insert(key, value);
        m_failure = failingSaves;
    }
    bool contains(const QString& key) const override { return values.contains(key); }
    std::optional<SettingsSaveFailure> takeSaveFailure() override
    {
        return std::exchange(m_failure, std::nullopt);
    }

    QHash<QString, QString> values;
    // Set: every write fails so, as a full disk or a read-only folder makes it fail.
    std::optional<SettingsSaveFailure> failingSaves;

private:
    std::optional<SettingsSaveFailure> m_failure;
};
