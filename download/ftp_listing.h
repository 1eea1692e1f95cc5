#pragma once
// Reading the lines of an FTP LIST reply (unix "ls -l" style, or DOS style) into
// entries with their type. Lines of no known form are left out.

#include "download/ftp_client.h"

#include <optional>
#include <QByteArray>

// One listing line, without its line break; none for "total N" and unknown forms.
std::optional<FtpEntry> parseListLine(const QString& line);

// Every entry of a LIST reply. Only complete lines are read, so a reply cut off in
// the middle of a line gives the entries before it. Names are read as UTF-8; a name that
// is not valid UTF-8 keeps U+FFFD where its bytes could not be read.
QList<FtpEntry> parseListing(const QByteArray& reply);

// True when no entry can be read from the reply although it holds more than blank and
// "total N" lines: a reply of no known form, which is no empty directory.
bool isUnreadableListing(const QByteArray& reply);
