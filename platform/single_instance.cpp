#include "platform/single_instance.h"

#include "platform/desktop_session.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The desktop session as a part of a file name: the Wayland socket where there is one
// (its XWayland display belongs to it), else the X display without its screen number,
// since the screens of one display are one session. Empty without either.
QString sessionKey(const SessionEnvironment& session)
{
    QString key = session.waylandDisplay;
    if (key.isEmpty()) {
        static const QRegularExpression screenNumber(QStringLiteral("(:[0-9]+)\\.[0-9]+$"));
        key = QString(session.x11Display).replace(screenNumber, QStringLiteral("\\1"));
    }
    // A socket may be named by its path: no "/" may reach the file name.
    return QString::fromLatin1(QUrl::toPercentEncoding(key, ":"));
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    // The runtime folder is per user, not per session, and without XDG_RUNTIME_DIR it
    // is one folder in the temporary directory for every login of the user.
    const QString key = sessionKey(sessionEnvironment());
    const QString lockName = key.isEmpty() ? name : name + u'-' + key;
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(lockName + QStringLiteral(".lock"));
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
