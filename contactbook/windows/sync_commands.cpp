#include "contactbook/windows/sync_commands.h"

#include "contactbook/linked/linked_sync.h"
#include "contactbook/linked/secret_store.h"
#include "contactbook/store/book_error.h"
#include "contactbook/windows/book_prompter.h"
#include "contactbook/windows/carddav_link_dialog.h"
#include "contactbook/windows/problem_message.h"

#include <QMenu>
#include <QProgressDialog>

SyncCommands::SyncCommands(ContactBook& book, QWidget* window,
                           std::function<void(const QString&)> status)
    : QObject(window), m_book(book), m_window(window), m_status(std::move(status))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { sync(false); });
    connect(&m_book, &ContactBook::databaseOpened, this, &SyncCommands::followLink);
    connect(&m_book, &ContactBook::databaseClosed, this, &SyncCommands::followLink);
}

void SyncCommands::addTo(QMenu* menu)
{
    m_actions.append(menu->addAction(QStringLiteral("&Link to Address Book..."), this,
                                     [this] { linkAddressBook(); }));
    m_actions.append(menu->addAction(QStringLiteral("&Sync Now"), QKeySequence(Qt::Key_F5), this,
                                     [this] { syncNow(); }));
    for (QAction* action : m_actions)
        action->setEnabled(m_book.isOpen());
    connect(menu, &QMenu::aboutToShow, this, [this] {
        for (QAction* action : m_actions)
            action->setEnabled(m_book.isOpen());
    });
}

void SyncCommands::followLink()
{
    m_timer.stop();
    if (!m_book.isOpen())
        return;
    try {
        const std::optional<CardDavLink> link = readCardDavLink(m_book.store());
        if (link && link->intervalMinutes > 0)
            m_timer.start(link->intervalMinutes * 60'000);
    } catch (const BookError& error) {
        m_status(error.message());
    }
}

void SyncCommands::linkAddressBook()
{
    if (!m_book.isOpen())
        return;
    std::optional<CardDavLink> current;
    try {
        current = readCardDavLink(m_book.store());
    } catch (const BookError& error) {
        showProblem(m_window, error.message());
        return;
    }
    CardDavLinkDialog dialog(current.value_or(CardDavLink{}), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString problem;
    LinkOutcome outcome =
        linkDatabase(m_book.store(), dialog.link(), dialog.password(), false, problem);
    if (outcome == LinkOutcome::NeedsFileAgreement) {
        if (!bookPrompter().confirm(
                m_window,
                {QStringLiteral("No secret store runs on this desktop to keep the password in.\n\n"
                                "Keep it in %1, a file only you can read?")
                     .arg(secretFilePath()),
                 QString()}))
            return;
        outcome = linkDatabase(m_book.store(), dialog.link(), dialog.password(), true, problem);
    }
    if (outcome != LinkOutcome::Linked) {
        showProblem(m_window, problem);
        return;
    }
    followLink();
    m_status(QStringLiteral("Linked to %1; \"Sync Now\" brings the contacts across.")
                 .arg(dialog.link().server.toDisplayString()));
}

SyncReport SyncCommands::syncNow()
{
    return sync(true);
}

SyncReport SyncCommands::sync(bool asked)
{
    SyncReport report;
    // The network is waited for in a local event loop, where the timer can fire again.
    if (m_running || !m_book.isOpen())
        return report;
    m_running = true;
    m_status(QStringLiteral("Syncing..."));
    if (asked) {
        // The window waits while the server answers; only Cancel reaches it. A timed sync
        // shows nothing and takes no input meanwhile, so no edit can meet it half-way.
        QProgressDialog progress(QStringLiteral("Syncing with the address book..."),
                                 QStringLiteral("Cancel"), 0, 0, m_window);
        progress.setWindowTitle(QStringLiteral("contactbook"));
        progress.setWindowModality(Qt::WindowModal);
        progress.show();
        DavTransport* running = nullptr;
        connect(&progress, &QProgressDialog::canceled, this, [&running] {
            if (running)
                running->cancel();
        });
        report = syncLinkedDatabase(m_book.store(), m_book.editorName(),
                                    [&running](DavTransport* transport) {
                                        running = transport;
                                        if (transport)
                                            transport->setUserInputAllowed(true);
                                    });
    } else {
        report = syncLinkedDatabase(m_book.store(), m_book.editorName());
    }
    m_running = false;
    if (report.ok) {
        try {
            // Contacts may have come or gone.
            m_book.setLookup(m_book.lookupText());
        } catch (const BookError& error) {
            m_status(error.message());
        }
    }
    if (report.cancelled) {
        // The user's own choice needs no box.
        m_status(report.error);
        return report;
    }
    m_status(report.ok ? report.summary().section(u'\n', 0, 0)
                       : QStringLiteral("Sync failed: ") + report.error);
    if (!report.ok && asked)
        showProblem(m_window, QStringLiteral("The sync failed. ") + report.error);
    else if (!report.conflicts.isEmpty() || (asked && !report.skipped.isEmpty()))
        showProblem(m_window, report.summary());
    return report;
}
