#pragma once
// Which server entries and which installed files the download dialog lists, and the
// rule that keeps a name from the server inside the presets folder.

#include "download/ftp_client.h"

#include <QList>
#include <QString>

// True when `name` is a plain file name: not empty, at most 255 bytes, no "/", "\",
// "..", no leading "." and no control characters, also once percent-decoded; and no
// U+FFFD, which stands for listed bytes that were no UTF-8.
bool isPlainFileName(const QString& name);

// A service offered by the server: its name (display form) and the entry it comes from.
struct AvailableService {
    QString name;
    QString remoteName;

    bool operator==(const AvailableService&) const = default;
};

// The services of a server listing, in its order: plain files (no directories, no
// links) whose name ends in ".isf" (case-sensitive) and is a plain file name.
QList<AvailableService> availableServices(const QList<FtpEntry>& entries);

// The display names of the services installed in `folder`, in listing order.
QStringList installedServices(const QString& folder);
