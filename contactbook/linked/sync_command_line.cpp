#include "contactbook/linked/sync_command_line.h"

#include "contactbook/linked/linked_sync.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"

#include <cstdio>
#include <QTextStream>
#include <unistd.h>

int runSyncCommand(const QString& database)
{
    ContactBook book;
    try {
        book.open(database);
    } catch (const BookError& error) {
        std::fprintf(stderr, "contactbook: %s\n", qPrintable(error.message()));
        return 1;
    }
    const SyncReport report = syncLinkedDatabase(book.store(), book.editorName());
    std::fprintf(report.ok ? stdout : stderr, "%s%s\n",
                 report.ok ? "" : "contactbook: ", qPrintable(report.summary()));
    return report.ok ? 0 : 1;
}

int runLinkCommand(const QString& database, const CardDavLink& link, bool passwordFileAgreed)
{
    if (isatty(STDIN_FILENO))
        std::fprintf(stderr, "Password for %s: ", qPrintable(link.user));
    QTextStream input(stdin);
    const QString password = input.readLine();
    std::unique_ptr<ContactStore> store;
    try {
        store = ContactStore::open(database);
    } catch (const BookError& error) {
        std::fprintf(stderr, "contactbook: %s\n", qPrintable(error.message()));
        return 1;
    }
    QString problem;
    switch (linkDatabase(*store, link, password, passwordFileAgreed, problem)) {
    case LinkOutcome::Linked:
        std::printf("Linked %s to %s\n", qPrintable(database),
                    qPrintable(link.server.toDisplayString()));
        return 0;
    case LinkOutcome::NeedsFileAgreement:
        std::fprintf(stderr,
                     "contactbook: no secret store runs on this desktop; add "
                     "--allow-password-file to keep the password in a file only you can read.\n");
        return 1;
    case LinkOutcome::Refused:
        break;
    }
    std::fprintf(stderr, "contactbook: %s\n", qPrintable(problem));
    return 1;
}
