#include "contactbook/last_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString organisation = QStringLiteral("contactbook");
const QString application = QStringLiteral("contactbook");
const QString key = QStringLiteral("LastDatabase");
} // namespace

QString lastDatabase()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    return settings.value(key).toString();
}

QString rememberLastDatabase(const QString& path)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    settings.setValue(key, QFileInfo(path).absoluteFilePath());
    // QSettings writes through a save file: on a full disk the old file stays, and says so.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {};
    return QStringLiteral("%1 cannot be written (is the disk full?); this database is not "
                          "reopened next time.")
        .arg(QDir::toNativeSeparators(settings.fileName()));
}
