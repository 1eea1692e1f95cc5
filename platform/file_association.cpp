#include "platform/file_association.h"

#include "platform/desktop_exec.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString defaultDesktopFile(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000) || query.exitCode() != 0)
        return QString();
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The program of a desktop file's Exec line: its first word.
QString programOf(const QString& desktopFile)
{
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile);
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The desktop entry format is its own (no quotes stripped, "[Desktop Entry]" first).
    QString exec;
    bool inEntry = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(QStringLiteral("Exec="))) {
            exec = line.mid(5);
            break;
        }
    }
    const QStringList words = desktopExecArguments(exec);
    if (words.isEmpty())
        return QString();
    const QString program = words.first();
    if (QFileInfo(program).isAbsolute())
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

} // namespace

QString defaultApplicationFor(const QString& filePath)
{
    const QString mimeType = QMimeDatabase().mimeTypeForFile(filePath).name();
    const QString desktopFile = defaultDesktopFile(mimeType);
    return desktopFile.isEmpty() ? QString() : programOf(desktopFile);
}

bool FolderFileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}
