#include "platform/find_act_path.h"

#include "platform/app_error.h"
#include "platform/file_association.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QString FindACTPath()
{
    QTemporaryDir probeFolder;
    if (!probeFolder.isValid())
        throw AppError(ErrorNumber::PathFileAccess);
    const QString probe = probeFolder.filePath(QStringLiteral("test.dbf"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly) || file.write("\" \"\r\n") < 0)
        throw AppError(ErrorNumber::PathFileAccess);
    file.close();
    const QString program = defaultApplicationFor(probe);
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString contactManagerDataFolder(const QString& actPath)
{
    return QDir::cleanPath(actPath + QStringLiteral("/../share/contactbook"));
}
