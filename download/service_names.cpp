#include "download/service_names.h"

#include "services/service_catalogue.h"
#include "services/service_file.h"

namespace {

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.toUtf8().size() > 255 || name.startsWith(u'.') ||
        name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

bool isPlainFileName(const QString& name)
{
    // The name travels in an ftp address, which the FTP client decodes once.
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
    // U+FFFD stands for listed bytes that were no UTF-8: the name asked for would not be
    // the name the server listed.
    return !name.contains(QChar::ReplacementCharacter) && isPlainName(name) && isPlainName(decoded);
}

QList<AvailableService> availableServices(const QList<FtpEntry>& entries)
{
    QList<AvailableService> services;
    for (const FtpEntry& entry : entries) {
        if (entry.type != FtpEntryType::File || !entry.name.endsWith(QStringLiteral(".isf")) ||
            !isPlainFileName(entry.name))
            continue;
        const QString name = toDisplayForm(Get_Service_Name(entry.name));
        // The local file is named after the service; a name that cannot be one is left out.
        if (isValidServiceName(name))
            services.append({name, entry.name});
    }
    return services;
}

QStringList installedServices(const QString& folder)
{
    QStringList names;
    for (const QString& file : Get_Service_Files(folder))
        names.append(toDisplayForm(file));
    return names;
}
