#include "config/ini_file.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// What identifies one state of a file: any change by any program alters one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp stampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

struct StampedRead {
    IniFileRead read;
    FileStamp stamp;
};

StampedRead readStamped(const QString& path)
{
    StampedRead result;
    // Non-blocking, so that a pipe put in the file's place cannot stall the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.read.state =
            errno == ENOENT || errno == ENOTDIR ? IniFileState::Missing : IniFileState::Unreadable;
        return result;
    }
    QFile file;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.read.state = IniFileState::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.read.state = IniFileState::Unreadable;
        return result;
    }
    DecodedIni decoded = decodeIni(bytes);
    auto parsed = std::make_shared<IniFile>();
    parsed->document = parseIniDocument(std::move(decoded.text));
    parsed->encoding = decoded.encoding;
    result.read = {IniFileState::Read, std::move(parsed)};
    result.stamp = stampOf(info);
    return result;
}

struct CacheEntry {
    FileStamp stamp;
    std::shared_ptr<const IniFile> file;
};

// Service files are few; a presets folder read from end to end must not fill memory.
constexpr qsizetype maxCachedFiles = 64;

QHash<QString, CacheEntry>& cache()
{
    static QHash<QString, CacheEntry> entries;
    return entries;
}

// The files read within the living IniReadScopes; nullptr for a missing one.
struct ScopeFiles {
    int depth = 0;
    QHash<QString, std::shared_ptr<const IniFile>> files;
};

ScopeFiles& scopeFiles()
{
    static ScopeFiles scope;
    return scope;
}

std::chrono::milliseconds& settleTime()
{
    static std::chrono::milliseconds time = defaultIniSettleTime;
    return time;
}

} // namespace

IniFileRead readIniFile(const QString& path)
{
    return readStamped(path).read;
}

namespace {

std::shared_ptr<const IniFile> readThroughCache(const QString& path)
{
    auto& entries = cache();
    struct stat info {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (exists) {
        const auto entry = entries.constFind(path);
        if (entry != entries.constEnd() && entry->stamp == stampOf(info))
            return entry->file;
    }
    const qint64 readStart = nowNs();
    StampedRead fresh = readStamped(path);
    entries.remove(path);
    if (fresh.read.state != IniFileState::Read)
        return nullptr;
    const qint64 lastChange = std::max(fresh.stamp.modifiedNs, fresh.stamp.changedNs);
    const qint64 settle = std::chrono::nanoseconds(settleTime()).count();
    if (lastChange < readStart - settle) {
        if (entries.size() >= maxCachedFiles)
            entries.clear();
        entries.insert(path, {fresh.stamp, fresh.read.file});
    }
    return fresh.read.file;
}

} // namespace

std::shared_ptr<const IniFile> cachedIniFile(const QString& path)
{
    ScopeFiles& scope = scopeFiles();
    if (scope.depth == 0)
        return readThroughCache(path);
    const auto held = scope.files.constFind(path);
    if (held != scope.files.constEnd())
        return *held;
    auto file = readThroughCache(path);
    scope.files.insert(path, file);
    return file;
}

void forgetCachedIniFile(const QString& path)
{
    cache().remove(path);
    scopeFiles().files.remove(path);
}

IniReadScope::IniReadScope()
{
    ++scopeFiles().depth;
}

IniReadScope::~IniReadScope()
{
    if (--scopeFiles().depth == 0)
        scopeFiles().files.clear();
}

void setIniCacheSettleTime(std::chrono::milliseconds time)
{
    settleTime() = time;
}
