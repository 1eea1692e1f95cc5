#pragma once
// Saving a service from its editor: the new file is written completely beside its target
// and moved into place in one step; only then is a renamed service's old file removed.

#include <QList>
#include <QString>
#include <utility>

using ServiceKeyValues = QList<std::pair<QString, QString>>;

enum class ServiceSaveResult {
    Saved,
    CreateFailed, // the new file could not be written or moved into place
    CopyFailed,   // the service being renamed or saved could not be read
};

// Writes `keys` (section "Settings", in order) into a copy of `source`, or into a new
// file holding the line "[Settings]" when `source` is empty, and puts it at `target`,
// replacing a file there. When `source` is another file than `target`, it is removed
// afterwards (a failure to remove is ignored); when both name the same file (a rename
// that changes only the case on a file system that ignores it) the file is kept and
// takes the new name. On failure nothing has changed.
ServiceSaveResult writeServiceFile(const QString& source, const QString& target,
                                   const ServiceKeyValues& keys);
