#pragma once
// The service download dialog's state and procedures without its widgets: the
// connection to the server, the server's entries, installing and deleting services,
// and the error dialogs of the FTP calls.

#include "download/ftp_client.h"
#include "download/service_names.h"

class ServiceDownloader {
public:
    // Installs into and deletes from `presetsDir`.
    ServiceDownloader(FtpClient& client, const QString& presetsDir);
    ~ServiceDownloader();
    ServiceDownloader(const ServiceDownloader&) = delete;
    ServiceDownloader& operator=(const ServiceDownloader&) = delete;

    bool isInternetOpen() const { return m_internetOpen; }
    // The internet client was opened once in this dialog's life.
    bool wasInternetOpened() const { return m_wasOpened; }
    bool isConnected() const { return m_connected; }
    // The server directory's entries, in the server's order.
    const QList<FtpEntry>& entries() const { return m_entries; }
    const QString& presetsDir() const { return m_presetsDir; }

    // Opens the FTP client; ErrorOut on a failure.
    bool OpenInternet();
    // When the client is open and not connected: connects to the download server, then
    // EnumFiles; ErrorOut on a failure.
    void connectAndList(TransferProgress& progress);
    void EnumFiles(TransferProgress& progress);

    // The install loop of "Install >>" over the selected services, first to last.
    void installServices(const QList<AvailableService>& selected, TransferProgress& progress);
    // Asks, then deletes the installed service `name` (display form).
    void deleteService(const QString& name);

    // Reports a failed FTP call and offers to close the connection.
    void ErrorOut(const FtpFailure& failure, const QString& szCallFunction);
    void ClearCollections();
    void CloseInternet();

private:
    // False when the loop over the remaining services is to stop.
    bool installService(const AvailableService& service, TransferProgress& progress);

    FtpClient& m_client;
    const QString m_presetsDir;
    bool m_internetOpen = false;
    bool m_wasOpened = false;
    bool m_connected = false;
    QList<FtpEntry> m_entries;
};
