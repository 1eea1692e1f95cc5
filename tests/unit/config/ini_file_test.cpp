// The file side of INI access: a failing write returns false and leaves the old file
// whole, the read cache never serves a value that another program has changed, and a
// read scope keeps one state of each file for its life only.
#include "config/ini_file.h"
#include "config/IniLib.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString section = QStringLiteral("S");
const QString key = QStringLiteral("k");

QString readValue(const QString& file)
{
    return GetKeyValue(section, key, QStringLiteral("<default>"), file);
}

struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Caps the size of any file this process writes, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a dead process
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// Makes every read cacheable at once, so that the tests reach the cache's checks.
class NoSettleTime {
public:
    NoSettleTime() { setIniCacheSettleTime(std::chrono::milliseconds(0)); }
    ~NoSettleTime() { setIniCacheSettleTime(defaultIniSettleTime); }
    NoSettleTime(const NoSettleTime&) = delete;
    NoSettleTime& operator=(const NoSettleTime&) = delete;
};

TEST(IniAtomicWrite, AFailedWriteLeavesTheOldFileWhole)
{
    TempFolder folder;
    const QByteArray before = "[S]\r\nk=old value that is long enough\r\n";
    const QString file = folder.write(QStringLiteral("full.ini"), before);
    {
        FileSizeLimit diskFull(before.size());
        EXPECT_FALSE(WriteKey(section, key, QString(100, u'n'), file));
    }
    EXPECT_EQ(folder.read(QStringLiteral("full.ini")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("full.ini")}); // no half-written temporary left

    const QString readOnly = folder.write(QStringLiteral("ro.ini"), before);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(WriteKey(section, key, QStringLiteral("new"), readOnly));
    EXPECT_EQ(folder.read(QStringLiteral("ro.ini")), before);

    // A file that cannot be read is never replaced by one that lacks its lines.
    const QString pipe = folder.file(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(WriteKey(section, key, QStringLiteral("new"), pipe));
    EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
}

TEST(IniAtomicWrite, PathsThatCannotHoldAFileReturnFalse)
{
    TempFolder folder;
    const QString regular = folder.write(QStringLiteral("a.ini"), "[S]\n");
    const QString paths[] = {folder.file(QStringLiteral("missing/new.ini")), folder.path(),
                             regular + QStringLiteral("/below-a-file.ini"), QString()};
    for (const QString& path : paths)
        EXPECT_FALSE(WriteKey(section, key, QStringLiteral("v"), path)) << qPrintable(path);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("missing"))));
    EXPECT_EQ(folder.read(QStringLiteral("a.ini")), "[S]\n");
}

TEST(IniAtomicWrite, TheReplacedFileKeepsItsPermissions)
{
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("p.ini"), "[S]\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(WriteKey(section, key, QStringLiteral("v"), file));
    EXPECT_EQ(statOf(file).st_mode & 0777, 0600u);
}

TEST(IniReadCache, SeesAnOutsideChangeThatKeepsSizeTimeAndInode)
{
    NoSettleTime settled;
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("c.ini"), "[S]\nk=aaa\n");
    QThread::msleep(20); // the file time ticks coarsely: let it move on
    EXPECT_EQ(readValue(file), QStringLiteral("aaa"));
    const struct stat first = statOf(file);

    QThread::msleep(20);
    folder.write(QStringLiteral("c.ini"), "[S]\nk=bbb\n"); // rewritten in place
    const timespec times[2] = {{0, UTIME_OMIT}, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    const struct stat second = statOf(file);
    ASSERT_EQ(second.st_ino, first.st_ino);
    ASSERT_EQ(second.st_size, first.st_size);
    ASSERT_EQ(second.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    EXPECT_EQ(readValue(file), QStringLiteral("bbb")); // only the change time tells

    // Replaced by renaming another file over it, with the same size and times.
    const QString other = folder.write(QStringLiteral("other.ini"), "[S]\nk=ccc\n");
    ::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()),
              0);
    EXPECT_EQ(readValue(file), QStringLiteral("ccc"));

    ASSERT_TRUE(WriteKey(section, key, QStringLiteral("ddd"), file));
    EXPECT_EQ(readValue(file), QStringLiteral("ddd"));

    QFile::remove(file);
    EXPECT_EQ(readValue(file), QStringLiteral("<default>"));
}

TEST(IniReadCache, SeesChangesWithinOneTickOfTheFileClock)
{
    // Rewrites quicker than the clock of file times can leave every stamp as it was;
    // such fresh files must not be served from the cache.
    TempFolder folder;
    for (int i = 0; i < 50; ++i) {
        const QByteArray digit = QByteArray::number(i % 10);
        const QString file = folder.write(QStringLiteral("t.ini"), "[S]\nk=" + digit + "\n");
        ASSERT_EQ(readValue(file), QString::fromLatin1(digit)) << i;
    }
}

TEST(IniReadScope, ReadsEachFileOnceAndTheNextReadSeesEveryChange)
{
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("s.ini"), "[S]\nk=one\n");
    const QString missing = folder.file(QStringLiteral("later.ini"));
    {
        const IniReadScope scope;
        EXPECT_EQ(readValue(file), QStringLiteral("one"));
        EXPECT_EQ(readValue(missing), QStringLiteral("<default>"));
        // Another program's changes wait for the next scope: one state per procedure.
        folder.write(QStringLiteral("s.ini"), "[S]\nk=two\n");
        folder.write(QStringLiteral("later.ini"), "[S]\nk=new\n");
        EXPECT_EQ(readValue(file), QStringLiteral("one"));
        EXPECT_EQ(readValue(missing), QStringLiteral("<default>"));
        {
            const IniReadScope inner;
            EXPECT_EQ(readValue(file), QStringLiteral("one"));
        }
        EXPECT_EQ(readValue(file), QStringLiteral("one")) << "the outer scope still holds it";
        // Our own writes show at once.
        ASSERT_TRUE(WriteKey(section, key, QStringLiteral("three"), file));
        EXPECT_EQ(readValue(file), QStringLiteral("three"));
        folder.write(QStringLiteral("s.ini"), "[S]\nk=four\n");
    }
    EXPECT_EQ(readValue(file), QStringLiteral("four"));
    EXPECT_EQ(readValue(missing), QStringLiteral("new"));
    {
        const IniReadScope next;
        folder.write(QStringLiteral("s.ini"), "[S]\nk=five\n");
        EXPECT_EQ(readValue(file), QStringLiteral("five")) << "read first in this scope";
    }
}

} // namespace
