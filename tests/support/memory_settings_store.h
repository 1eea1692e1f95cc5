#pragma once
// Test double of the per-user settings store: the values in memory, and writes that fail
// on demand.

#include "platform/settings_store.h"

#include <optional>
#include <QHash>
#include <QString>
#include <utility>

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
