#include "contactbook/last_database.h"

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

void rememberLastDatabase(const QString& path)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    settings.setValue(key, QFileInfo(path).absoluteFilePath());
}
