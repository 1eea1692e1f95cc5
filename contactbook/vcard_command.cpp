/*
 * Runs one vCard transfer from start to end: opens the database, hands its store and the file to
 * the import or export function, prints a summary and returns an exit code. Problems go to stderr
 * and the summary to stdout, so a script can tell them apart. A failure travels as a BookError to
 * runVCardCommand, the one place that turns it into an exit code.
 */
#include "contactbook/vcard_command.h"

#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"
#include "contactbook/vcard/count_text.h"
#include "contactbook/vcard/vcard_transfer.h"

#include <cstdio>
#include <QDir>
#include <QFileInfo>

namespace {

void say(FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", qPrintable(text));
}

int runImport(const StartupOptions& options)
{
    ContactBook book;
    // An import may name a database that does not exist yet, which is then created; an export only
    // opens one.
    if (QFileInfo::exists(options.database))
        book.open(options.database);
    else
        book.create(options.database);
    const ImportResult result =
        importVCardFile(book.store(), options.importFile, book.editorName());
    for (const VCardError& error : result.errors)
        say(stderr, QStringLiteral("contactbook: %1: %2")
                        .arg(QDir::toNativeSeparators(options.importFile), error.message));
    say(stdout,
        QStringLiteral("Imported %1 from %2 into %3.")
            .arg(contactCountText(result.imported), QDir::toNativeSeparators(options.importFile),
                 QDir::toNativeSeparators(options.database)));
    // A single error turns 0 into 3, although the summary has been printed.
    return result.errors.isEmpty() ? VCardExit::Done : VCardExit::Skipped;
}

int runExport(const StartupOptions& options)
{
    ContactBook book;
    book.open(options.exportDatabase);
    const QList<qint64> ids = book.store().contactIds();
    exportVCardFile(book.store(), ids, options.transferFile,
                    options.vcard4 ? VCardVersion::V40 : VCardVersion::V30);
    say(stdout,
        QStringLiteral("Exported %1 from %2 to %3.")
            .arg(contactCountText(ids.size()), QDir::toNativeSeparators(options.exportDatabase),
                 QDir::toNativeSeparators(options.transferFile)));
    return VCardExit::Done;
}

} // namespace

int runVCardCommand(const StartupOptions& options)
{
    try {
        // An empty importFile selects the export.
        return options.importFile.isEmpty() ? runExport(options) : runImport(options);
    } catch (const BookError& error) {
        // The summary is the last step of a transfer, so one that throws prints none.
        say(stderr, QStringLiteral("contactbook: %1").arg(error.message()));
        return VCardExit::Failed;
    }
}
