#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

void copyMissing(const QString& from, const QString& to)
{
    QDir source(from);
    QDir().mkpath(to);
    const QFileInfoList entries =
        source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = joinPath(to, entry.fileName());
        if (entry.isDir()) {
            copyMissing(entry.absoluteFilePath(), target);
        } else if (!QFileInfo::exists(target)) {
            if (QFile::copy(entry.absoluteFilePath(), target))
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

} // namespace

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("TRESSALINE_HOME");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                    QStringLiteral("Tressaline"));
}

QString installedDataFolder()
{
    const QString overridden = qEnvironmentVariable("TRESSALINE_DATA_DIR");
    if (!overridden.isEmpty())
        return overridden;
    // Installed beside the executable's prefix, else the build's install prefix,
    // else the source tree (a program of the build outside its laid-out folders).
    QStringList candidates = {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../share/tressaline")),
        QStringLiteral(TRESSALINE_INSTALLED_DATA_DIR),
    };
#ifdef TRESSALINE_SOURCE_DATA_DIR
    candidates.append(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR));
#endif
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(joinPath(candidate, QStringLiteral("Presets"))))
            return QDir::cleanPath(candidate);
    return candidates.last();
}

bool prepareProgramFolder()
{
    const QString folder = programFolder();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    copyMissing(installedDataFolder(), folder);
    removeInterruptedWrites(folder);
    removeInterruptedWrites(joinPath(folder, QStringLiteral("Presets")));
    return true;
}

void removeInterruptedWrites(const QString& folder)
{
    // An atomic write goes to "<file>.XXXXXX" beside its target and is renamed over it.
    static const QRegularExpression leftover(
        QStringLiteral(R"(^.+\.(ini|isf|txt|htm|fmt)\.[A-Za-z0-9]{6}$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files)
        if (leftover.match(file.fileName()).hasMatch())
            QFile::remove(file.absoluteFilePath());
}
