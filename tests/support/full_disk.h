#pragma once
// A folder that fills up after a few bytes, for the programs a test starts: a small tmpfs
// mounted there where the test may mount one (root), else a file-size limit set on the
// program (SIGXFSZ ignored, so a write past it fails as on a full disk). `how()` names
// the one in use, so a run shows which fault it met.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

class FullDisk {
public:
    explicit FullDisk(qint64 bytes) : m_bytes(bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString how() const
    {
        return m_mounted ? QStringLiteral("a %1-byte tmpfs").arg(m_bytes)
                         : QStringLiteral("a %1-byte file-size limit").arg(m_bytes);
    }
    // Whether a message names the fault met: the disk is full, or the file is too large.
    bool named(const QString& message) const
    {
        return message.contains(m_mounted ? QStringLiteral("No space left on device")
                                          : QStringLiteral("File too large"));
    }

    // Whether a database's message names it: a full disk, or the write error SQLite
    // reports for a file-size limit.
    bool namedByDatabase(const QString& message) const
    {
        return message.contains(QStringLiteral("disk is full")) ||
               (!m_mounted && message.contains(QStringLiteral("disk I/O error")));
    }

    // The program `process` starts meets the full folder (without a tmpfs: every file it
    // writes, so the test keeps its other files small).
    void prepare(QProcess& process) const
    {
        if (m_mounted)
            return;
        const rlim_t limit = rlim_t(m_bytes);
        process.setChildProcessModifier([limit] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit bound{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &bound);
        });
    }

private:
    QTemporaryDir m_dir;
    qint64 m_bytes;
    bool m_mounted = false;
};
