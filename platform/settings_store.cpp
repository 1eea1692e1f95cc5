#include "settings_store.h"

#include "app_info.h"

#include <memory>
#include <QSettings>

namespace {

// QSettings in INI format under organisation and application "Tressaline".
class QtSettingsStore final : public SettingsStore {
public:
    QString value(const QString& key, const QString& fallback) const override
    {
        return settings().value(key, fallback).toString();
    }
    void setValue(const QString& key, const QString& value) override
    {
        settings().setValue(key, value);
        settings().sync();
    }
    bool contains(const QString& key) const override { return settings().contains(key); }

private:
    QSettings& settings() const
    {
        if (!m_settings) {
            m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     applicationTitle(), applicationTitle());
            m_settings->beginGroup(QStringLiteral("Settings"));
        }
        return *m_settings;
    }
    mutable std::unique_ptr<QSettings> m_settings;
};

SettingsStore* installed = nullptr;

} // namespace

SettingsStore& settingsStore()
{
    static QtSettingsStore store;
    return installed ? *installed : store;
}

void setSettingsStore(SettingsStore* replacement)
{
    installed = replacement;
}
