#include "download/service_download.h"

#include "platform/app_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& why)
{
    throw AppError(ErrorNumber::PathFileAccess,
                   QStringLiteral("Path/File access error: %1 '%2' (%3)").arg(what, path, why));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

FtpStatus downloadServiceFile(FtpClient& client, const QString& remoteName,
                              const QString& localPath, TransferProgress* progress)
{
    // "<file>.XXXXXX" is the form of an interrupted atomic write that start-up clears away.
    QTemporaryFile part(localPath + QStringLiteral(".XXXXXX"));
    if (!part.open())
        fail(QStringLiteral("cannot create a temporary file for"), localPath, part.errorString());

    const FtpStatus status = client.get(remoteName, part, MaxServiceFileBytes, progress);
    if (!status.ok) {
        if (status.failure.kind == FailureKind::LocalWrite)
            fail(QStringLiteral("cannot write"), part.fileName(), status.failure.detail);
        return status; // the temporary file goes with `part`
    }
    if (!part.flush() || ::fsync(part.handle()) != 0)
        fail(QStringLiteral("cannot write"), part.fileName(), part.errorString());
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    part.close();
    // rename() replaces the directory entry itself: a link under the name is not followed.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(localPath).constData()) != 0)
        fail(QStringLiteral("cannot replace"), localPath, systemError());
    part.setAutoRemove(false);
    return status;
}
