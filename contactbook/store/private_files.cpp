#include "contactbook/store/private_files.h"

#include "contactbook/store/book_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void raise(const QString& what, const QString& path, int error)
{
    throw BookError(BookErrorKind::FileError,
                    QStringLiteral("%1 %2 cannot be created: %3.")
                        .arg(what, QDir::toNativeSeparators(path),
                             QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

void makePrivateFolders(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return;
    makePrivateFolders(QFileInfo(absolute).absolutePath());
    const QByteArray name = QFile::encodeName(absolute);
    if (::mkdir(name.constData(), 0700) != 0) {
        if (errno == EEXIST && QFileInfo(absolute).isDir())
            return; // made meanwhile by someone else: theirs, left as it is
        raise(QStringLiteral("The folder"), absolute, errno);
    }
    // The umask may have taken bits the owner needs.
    if (::chmod(name.constData(), 0700) != 0)
        raise(QStringLiteral("The folder"), absolute, errno);
}

bool createPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        raise(QStringLiteral("The file"), path, errno);
    }
    const int changed = ::fchmod(fd, S_IRUSR | S_IWUSR);
    const int error = errno;
    ::close(fd);
    if (changed != 0) {
        ::unlink(name.constData());
        raise(QStringLiteral("The file"), path, error);
    }
    return true;
}

void savePrivateFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&] {
        throw BookError(BookErrorKind::FileError,
                        QStringLiteral("%1 cannot be written: %2.")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    // Contacts and passwords are the owner's alone before the first byte is in the file.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail();
    // Qt answers a full disk with a short count and no error; the next write names it.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            fail();
        done += written;
    }
    if (!file.commit())
        fail();
}
