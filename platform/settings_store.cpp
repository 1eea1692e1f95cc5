#include "platform/settings_store.h"

#include "platform/app_info.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <unistd.h>
#include <utility>

namespace {

// QSettings in INI format under organisation and application "Tressaline". Each call
// opens it afresh: its status, once an error was met, never clears again, and a write
// must tell whether it reached the file.
class QtSettingsStore final : public SettingsStore {
public:
    QString value(const QString& key, const QString& fallback) const override
    {
        if (const auto held = m_unsaved.constFind(key); held != m_unsaved.cend())
            return *held;
        return openSettings()->value(key, fallback).toString();
    }
    void setValue(const QString& key, const QString& value) override
    {
        // What earlier writes could not save goes with this one.
        m_unsaved.insert(key, value);
        const std::unique_ptr<QSettings> settings = openSettings();
        for (auto held = m_unsaved.cbegin(); held != m_unsaved.cend(); ++held)
            settings->setValue(held.key(), held.value());
        settings->sync();
        if (settings->status() == QSettings::NoError) {
            m_unsaved.clear();
            m_failure.reset();
            return;
        }
        m_failure = SettingsSaveFailure{settings->fileName(), whyNotWritable(settings->fileName())};
    }
    bool contains(const QString& key) const override
    {
        return m_unsaved.contains(key) || openSettings()->contains(key);
    }
    std::optional<SettingsSaveFailure> takeSaveFailure() override
    {
        return std::exchange(m_failure, std::nullopt);
    }

private:
    static std::unique_ptr<QSettings> openSettings()
    {
        auto opened = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                  applicationTitle(), applicationTitle());
        opened->beginGroup(QStringLiteral("Settings"));
        return opened;
    }
    // QSettings says only that it could not write. A file of the same size written
    // beside it, and removed at once, tells why; the settings file itself is not touched.
    static QString whyNotWritable(const QString& path)
    {
        const qint64 size = qMax<qint64>(QFileInfo(path).size(), 0) + 4096;
        QByteArray probe = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.probe-XXXXXX";
        const int fd = ::mkstemp(probe.data());
        if (fd < 0)
            return qt_error_string(errno);
        const QByteArray block(4096, '\0');
        int error = 0;
        for (qint64 left = size; left > 0 && error == 0;) {
            const ssize_t written =
                ::write(fd, block.constData(), size_t(qMin<qint64>(left, 4096)));
            if (written < 0 && errno != EINTR)
                error = errno;
            else if (written > 0)
                left -= written;
        }
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        ::close(fd);
        ::unlink(probe.constData());
        return error != 0 ? qt_error_string(error)
                          : QStringLiteral("the file could not be written");
    }

    QHash<QString, QString> m_unsaved;
    std::optional<SettingsSaveFailure> m_failure;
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
