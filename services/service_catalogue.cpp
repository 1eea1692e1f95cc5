#include "services/service_catalogue.h"

#include "platform/file_association.h"
#include "services/service_file.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

QString Get_Extension(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString Get_Service_Name(const QString& fileName)
{
    return serviceNameFromPath(fileName);
}

namespace {

// The length of the name before its extension when that is exactly ".isf", counted
// from the first "."; 0 when it is not, and for a hidden name (a leading ".").
std::size_t serviceStemLength(const char* name)
{
    const char* dot = std::strchr(name, '.');
    return dot && dot != name && std::strcmp(dot, ".isf") == 0 ? std::size_t(dot - name) : 0;
}

// An ordinary file or a link to one: folders, links to folders, broken links, pipes,
// sockets and devices are not. The entry's own type spares a stat for plain files.
bool isOrdinaryFile(int folder, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Get_Service_Name of an entry whose name is `stem` ".isf", worked on the raw bytes
// (a "\" is never part of a multi-byte character): the stem after its last "\".
QString serviceNameOfEntry(const char* stem, std::size_t length)
{
    const char* begin = stem;
    bool ascii = true;
    for (const char* c = stem; c != stem + length; ++c) {
        if (*c == '\\')
            begin = c + 1;
        ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
    }
    const QByteArrayView bytes(begin, stem + length - begin);
    // Most names are plain ASCII, whose decoding is a copy.
    return ascii ? QString::fromLatin1(bytes) : QFile::decodeName(bytes.toByteArray());
}

} // namespace

QStringList Get_Service_Files(const QString& folder)
{
    QStringList names;
    if (!FolderFileExists(folder))
        return names;
    // The directory entries themselves, not a file information object per entry: a
    // presets folder may hold thousands of files.
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::size_t stem = serviceStemLength(entry->d_name);
        if (stem > 0 && isOrdinaryFile(::dirfd(listing), *entry))
            names.append(serviceNameOfEntry(entry->d_name, stem));
    }
    ::closedir(listing);
    return names;
}
