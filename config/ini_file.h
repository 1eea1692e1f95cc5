#pragma once
// INI files read from disk and parsed, directly or through a cache keyed by path that
// checks the file's size, times and inode on every read, so it never serves stale text.

#include "config/ini_codec.h"
#include "config/ini_document.h"

#include <chrono>
#include <memory>

struct IniFile {
    IniDocument document;
    IniEncoding encoding;
};

enum class IniFileState { Read, Missing, Unreadable };

struct IniFileRead {
    IniFileState state = IniFileState::Missing;
    std::shared_ptr<const IniFile> file; // set when state is Read
};

// Reads and parses `path`, bypassing the cache. Anything but a regular file (a folder,
// a pipe, a device) is Unreadable, so a read can never block.
IniFileRead readIniFile(const QString& path);

// The parsed file through the cache; nullptr when the file is missing or unreadable.
std::shared_ptr<const IniFile> cachedIniFile(const QString& path);

// Drops the cached copy of `path`; called on every write of ours.
void forgetCachedIniFile(const QString& path);

// While one lives, cachedIniFile reads and parses each file at most once, also a file
// too young for the cache: a procedure that reads many keys of one file sees one state
// of it. Our own writes show at once; the next scope sees every outside change.
class IniReadScope {
public:
    IniReadScope();
    ~IniReadScope();
    IniReadScope(const IniReadScope&) = delete;
    IniReadScope& operator=(const IniReadScope&) = delete;
};

// A file changed less than this long before it was read is not cached: file times come
// from a coarse clock, so a second change within the same tick could keep every stamp.
inline constexpr std::chrono::milliseconds defaultIniSettleTime{2000};
void setIniCacheSettleTime(std::chrono::milliseconds settleTime);
