#pragma once
// Files and folders for the owner alone: contacts are personal data, so what contactbook
// creates is 0600 (folders 0700) whatever the umask. The SQLite journal and shared-memory
// files take the database file's mode.

#include <QString>

// Creates the missing folders of `folder` with mode 0700; folders that exist are left as
// they are. Raises BookError (FileError).
void makePrivateFolders(const QString& folder);
// Creates `path` as a new, empty file with mode 0600; false when something is there
// already. Raises BookError (FileError) for any other failure.
bool createPrivateFile(const QString& path);
// Replaces `path` atomically with `bytes`, for the owner alone (0600). Every byte is
// checked: a full disk raises BookError (FileError) with the reason, and the file that
// was there stays as it was.
void savePrivateFile(const QString& path, const QByteArray& bytes);
