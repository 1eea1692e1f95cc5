#pragma once
// The per-user settings store: text values by key in the application's "Settings"
// section. One production store (QSettings) and one in-memory double.

#include <QHash>
#include <QString>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or `fallback` when the key is absent.
    virtual QString value(const QString& key, const QString& fallback) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    virtual bool contains(const QString& key) const = 0;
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
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }
    bool contains(const QString& key) const override { return values.contains(key); }

    QHash<QString, QString> values;
};
