#pragma once
// The permission bits of a file or folder, as a test checks who may read it.

#include <QFile>
#include <sys/stat.h>

// The mode bits of `path` itself (a link is not followed); -1 when nothing is there.
inline int fileMode(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}
