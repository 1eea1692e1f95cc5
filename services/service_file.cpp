#include "services/service_file.h"

#include "config/IniLib.h"
#include "platform/app_error.h"
#include "platform/program_folder.h"

namespace ServiceKey {
QString field(int slot)
{
    return QStringLiteral("F") + QString::number(slot);
}
QString variable(int slot)
{
    return QStringLiteral("V") + QString::number(slot);
}
QString label(int slot)
{
    return QStringLiteral("L") + QString::number(slot);
}
QString phoneFormat(int slot)
{
    return QStringLiteral("PhFormat") + QString::number(slot);
}
} // namespace ServiceKey

bool FieldCode::isPseudoField(int code)
{
    return code == StreetNumber || code == StreetWithoutNumber || code == CityState ||
           code == PhoneNumber;
}

QString toFileNameForm(const QString& name)
{
    QString result = name;
    return result.replace(u'.', u'~');
}

QString toDisplayForm(const QString& name)
{
    QString result = name;
    return result.replace(u'~', u'.');
}

bool isValidServiceName(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString servicePath(const QString& presetsDir, const QString& name)
{
    const QString fileName = toFileNameForm(name);
    // The file-name form turns every "." into "~", so ".." cannot survive it; the
    // check still runs on the name as given to refuse it with a clear error.
    if (!isValidServiceName(name) || !isValidServiceName(fileName))
        throw AppError(
            ErrorNumber::BadFileName,
            QStringLiteral("Bad file name or number: the service name '%1' cannot be a file name")
                .arg(name));
    return joinPath(presetsDir, fileName + QStringLiteral(".isf"));
}

QString serviceNameFromPath(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    return name.replace(QStringLiteral(".isf"), QString());
}

QString readServiceKey(const QString& serviceFile, const QString& key, const QString& defaultValue)
{
    return GetKeyValue(ServiceKey::Section, key, defaultValue, serviceFile);
}

bool writeServiceKey(const QString& serviceFile, const QString& key, const QString& value)
{
    return WriteKey(ServiceKey::Section, key, value, serviceFile);
}
