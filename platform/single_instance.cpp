#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never treat a live owner's lock as stale by its age.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::tryAcquire()
{
    // QLockFile itself takes over a lock whose owner has died, or whose process id now
    // runs another program.
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        return false;
    // A lock file that names no owner at all (cut short, garbage) is stale as well.
    qint64 pid = 0;
    QString host, app;
    if (m_lock->getLockInfo(&pid, &host, &app) && pid > 0)
        return false;
    return m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}
