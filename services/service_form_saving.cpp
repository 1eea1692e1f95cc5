#include "services/service_form_saving.h"

#include "config/IniLib.h"
#include "services/service_file.h"

#include <filesystem>
#include <QFile>
#include <QTemporaryFile>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

bool sameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error;
}

// Replaces `to` with `from` in one step.
bool moveOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

} // namespace

ServiceSaveResult writeServiceFile(const QString& source, const QString& target,
                                   const ServiceKeyValues& keys)
{
    QByteArray start = QByteArrayLiteral("[Settings]\r\n");
    if (!source.isEmpty()) {
        QFile original(source);
        if (!original.open(QIODevice::ReadOnly))
            return ServiceSaveResult::CopyFailed;
        start = original.readAll();
        if (original.error() != QFileDevice::NoError)
            return ServiceSaveResult::CopyFailed;
    }

    // "<target>.XXXXXX" beside the target: never listed as a service, and removed at the
    // next start when a crash leaves it behind.
    QTemporaryFile draft(target + QStringLiteral(".XXXXXX"));
    if (!draft.open() || draft.write(start) != start.size() || !draft.flush())
        return ServiceSaveResult::CreateFailed;
    const QString draftPath = draft.fileName();
    draft.close();
    for (const auto& [key, value] : keys)
        if (!writeServiceKey(draftPath, key, value))
            return ServiceSaveResult::CreateFailed; // the draft goes with `draft`

    const bool renamed = !source.isEmpty() && source != target;
    if (renamed && sameFile(source, target)) {
        // One file under two spellings: replace it, then give it the new spelling.
        if (!moveOver(draftPath, source))
            return ServiceSaveResult::CreateFailed;
        draft.setAutoRemove(false);
        moveOver(source, target);
        return ServiceSaveResult::Saved;
    }
    if (!moveOver(draftPath, target))
        return ServiceSaveResult::CreateFailed;
    draft.setAutoRemove(false);
    if (renamed)
        QFile::remove(source);
    return ServiceSaveResult::Saved;
}
