#pragma once
// Fetching one service file into the presets folder without ever leaving a broken
// one: the bytes go to a temporary file beside the target, renamed over it when complete.

#include "download/ftp_client.h"

// The largest service file accepted from a server.
inline constexpr qint64 MaxServiceFileBytes = 1024 * 1024;

// True when `path` names a directory entry of any kind, a dangling link included.
bool entryExists(const QString& path);

// Downloads `remoteName` to `localPath`. The old entry at `localPath` (a link is
// replaced, never followed) stays as it was unless the whole file arrived. Returns the
// FTP failure, if any; a local failure raises AppError 75 with what went wrong.
FtpStatus downloadServiceFile(FtpClient& client, const QString& remoteName,
                              const QString& localPath, TransferProgress* progress);
