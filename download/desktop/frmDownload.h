#pragma once
// "Download New Services": installs service files from the download server into the
// presets folder and deletes installed ones. Widgets only; the work is ServiceDownloader's.

#include "download/desktop/progress_dialog.h"
#include "download/service_downloader.h"

#include <memory>
#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmDownload final : public QDialog {
    Q_OBJECT
public:
    // Works through the libcurl FTP client on the services of `presetsDir`.
    explicit frmDownload(const QString& presetsDir, QWidget* parent = nullptr);
    // Works through `client` (tests, other servers' timeouts).
    frmDownload(const QString& presetsDir, std::unique_ptr<FtpClient> client,
                QWidget* parent = nullptr);
    ~frmDownload() override;

    QGroupBox* fraDownload;
    QLabel* lblAvailable;
    QListWidget* lstFiles;
    QPushButton* cmdGet;
    QPushButton* cmdDelete;
    QLabel* lblInstalled;
    QListWidget* lstPresets;
    QPushButton* cmdConnect;
    QLabel* lblNote;
    QPushButton* cmdFtp;
    QPushButton* cmdOK;

    const ServiceDownloader& downloader() const { return m_downloader; }
    ProgressDialog& progress() { return m_progress; }

    void cmdConnect_Click();
    void cmdGet_Click();
    void cmdDelete_Click();
    void cmdFtp_Click();
    void lstFiles_Click();
    void lstPresets_Click();
    void ShowServerList();
    void ListInstalled();

    void done(int result) override;
    // At its first showing, fitted to the screen.
    void setVisible(bool visible) override;

private:
    void buildLayout();
    void wireControls();
    // Set while an FTP call runs: the dialog does not start a second one nor close.
    bool m_busy = false;
    bool m_fitted = false;

    std::unique_ptr<FtpClient> m_client;
    ServiceDownloader m_downloader;
    ProgressDialog m_progress;
};
