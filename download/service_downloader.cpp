#include "download/service_downloader.h"

#include "config/settings.h"
#include "download/service_download.h"
#include "platform/app_error.h"
#include "platform/app_info.h"
#include "platform/error_trap.h"
#include "platform/prompter.h"
#include "services/service_file.h"

#include <QFile>
#include <QScopeGuard>

namespace {

PromptAnswer askYesNo(const QString& text, PromptIcon icon, PromptAnswer defaultButton)
{
    return prompter().ask(
        Prompt{text, applicationTitle(), PromptButtons::YesNo, icon, defaultButton});
}

// Runs one FTP call under the progress window and takes the window down as soon as the
// call returns: the messages that follow must never be covered or blocked by it.
template <class Call>
auto underProgress(TransferProgress& progress, const QString& label, Call call)
{
    progress.begin(label);
    const auto done = qScopeGuard([&] { progress.end(); });
    return call();
}

} // namespace

ServiceDownloader::ServiceDownloader(FtpClient& client, const QString& presetsDir)
    : m_client(client), m_presetsDir(presetsDir)
{
}

ServiceDownloader::~ServiceDownloader()
{
    CloseInternet();
}

void ServiceDownloader::connectAndList(TransferProgress& progress)
{
    if (m_connected || !m_internetOpen)
        return;
    const FtpStatus status =
        underProgress(progress, QStringLiteral("Connecting to the server..."), [&] {
            return m_client.connect(settingText(SettingKey::DownloadServer), &progress);
        });
    if (!status.ok) {
        m_connected = false;
        if (status.failure.kind != FailureKind::Cancelled)
            ErrorOut(status.failure, QStringLiteral("InternetConnect"));
        return;
    }
    m_connected = true;
    EnumFiles(progress);
}

bool ServiceDownloader::OpenInternet()
{
    const FtpStatus status = m_client.open();
    m_internetOpen = status.ok;
    if (status.ok)
        m_wasOpened = true;
    else
        ErrorOut(status.failure, QStringLiteral("InternetOpen"));
    return status.ok;
}

void ServiceDownloader::EnumFiles(TransferProgress& progress)
{
    ClearCollections();
    const FtpListing listing =
        underProgress(progress, QStringLiteral("Reading the list of services..."),
                      [&] { return m_client.list(&progress); });
    if (!listing.status.ok && listing.status.failure.kind == FailureKind::Cancelled)
        return;
    if (listing.entries.isEmpty()) {
        if (listing.status.failure.number == InternetError::NoMoreFiles)
            showMessage(QStringLiteral("This directory is empty!"));
        else
            ErrorOut(listing.status.failure, QStringLiteral("FtpFindFirstFile"));
        return;
    }
    m_entries = listing.entries;
    // A listing cut off after some entries keeps them and reports the rest.
    if (!listing.status.ok && listing.status.failure.number != InternetError::NoMoreFiles)
        ErrorOut(listing.status.failure, QStringLiteral("InternetFindNextFile"));
}

void ServiceDownloader::installServices(const QList<AvailableService>& selected,
                                        TransferProgress& progress)
{
    for (const AvailableService& service : selected) {
        bool goOn = true;
        trapErrors(subIn(u"frmDownload", "cmdGet_Click"),
                   [&] { goOn = installService(service, progress); });
        // Once ErrorOut closed the connection, the remaining downloads cannot run.
        if (!goOn || !m_connected)
            break;
    }
}

bool ServiceDownloader::installService(const AvailableService& service, TransferProgress& progress)
{
    const QString path = servicePath(m_presetsDir, service.name);
    if (entryExists(path) &&
        askYesNo(QStringLiteral("A version of '") + service.name +
                     QStringLiteral("' is already installed. Do you want to replace it "
                                    "with the servers'version?"),
                 PromptIcon::Exclamation, PromptAnswer::No) == PromptAnswer::No)
        return true;

    const FtpStatus status =
        underProgress(progress, QStringLiteral("Downloading %1...").arg(service.name), [&] {
            return downloadServiceFile(m_client, service.remoteName, path, &progress);
        });
    if (status.ok) {
        showMessage(service.name + QStringLiteral(" was installed succesfully."),
                    PromptIcon::Information);
        return true;
    }
    switch (status.failure.kind) {
    case FailureKind::Cancelled:
        return false;
    case FailureKind::TooLarge:
        showMessage(service.name +
                        QStringLiteral(" was not installed: the file on the server is larger "
                                       "than 1 MiB."),
                    PromptIcon::Exclamation);
        return true;
    case FailureKind::Internet:
    case FailureKind::LocalWrite:
        break;
    }
    ErrorOut(status.failure, QStringLiteral("FtpGetFile"));
    return true;
}

void ServiceDownloader::deleteService(const QString& name)
{
    if (!confirm(QStringLiteral("Are you sure you want to delete this service?"),
                 PromptIcon::Critical))
        return;
    trapErrors(subIn(u"frmDownload", "cmdDelete_Click"), [&] {
        const QString path = servicePath(m_presetsDir, name);
        QFile file(path);
        // remove() unlinks the entry; a link is removed, not its target.
        if (!file.remove())
            throw AppError(ErrorNumber::PathFileAccess,
                           QStringLiteral("Path/File access error: cannot delete '%1' (%2)")
                               .arg(path, file.errorString()));
    });
}

void ServiceDownloader::ErrorOut(const FtpFailure& failure, const QString& szCallFunction)
{
    if (failure.number == InternetError::ExtendedError)
        showMessage(szCallFunction + QStringLiteral(" Extd Err: ") +
                    QString::number(failure.responseCode) + u' ' + failure.responseText);
    const QString question = szCallFunction + QStringLiteral(" Err: ") +
                             QString::number(failure.number) +
                             QStringLiteral("\r\nClose Connection and Session?");
    if (askYesNo(question, PromptIcon::None, PromptAnswer::No) != PromptAnswer::Yes)
        return;
    m_client.close();
    m_internetOpen = false;
    m_connected = false;
}

void ServiceDownloader::ClearCollections()
{
    m_entries.clear();
}

void ServiceDownloader::CloseInternet()
{
    ClearCollections();
    m_client.close();
    m_internetOpen = false;
    m_connected = false;
}
