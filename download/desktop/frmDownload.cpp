#include "download/desktop/frmDownload.h"

#include "config/settings.h"
#include "download/curl_ftp_client.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_fit.h"
#include "platform/error_trap.h"
#include "platform/opener.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

namespace {

template <class Widget> Widget* place(Widget* widget, int left, int top, int width, int height)
{
    setTwipsGeometry(widget, left, top, width, height);
    return widget;
}

// The service names of the list's selected entries, first to last.
QList<AvailableService> selectedServices(const QListWidget& list)
{
    QList<AvailableService> services;
    for (int row = 0; row < list.count(); ++row)
        if (const QListWidgetItem* item = list.item(row); item->isSelected())
            services.append({item->text(), item->data(Qt::UserRole).toString()});
    return services;
}

} // namespace

frmDownload::frmDownload(const QString& presetsDir, QWidget* parent)
    : frmDownload(presetsDir, std::make_unique<CurlFtpClient>(), parent)
{
}

frmDownload::frmDownload(const QString& presetsDir, std::unique_ptr<FtpClient> client,
                         QWidget* parent)
    : QDialog(parent), m_client(std::move(client)), m_downloader(*m_client, presetsDir),
      m_progress(this)
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Download New Services"));
    setFont(dialogFont());
    buildLayout();
    wireControls();
    ListInstalled();
    lstFiles->clear();
}

frmDownload::~frmDownload() = default;

void frmDownload::buildLayout()
{
    fraDownload =
        place(new QGroupBox(QStringLiteral("Download new services:"), this), 150, 225, 7230, 5175);
    QWidget* frame = fraDownload;
    lblAvailable =
        place(new QLabel(QStringLiteral("Available Presets:"), frame), 195, 420, 1335, 285);
    lstFiles = place(new QListWidget(frame), 240, 765, 2835, 2790);
    // Each click toggles one entry.
    lstFiles->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdGet = place(new QPushButton(QStringLiteral("Install >>"), frame), 3128, 1605, 975, 325);
    cmdDelete = place(new QPushButton(QStringLiteral("Delete"), frame), 3128, 2040, 975, 325);
    lblInstalled =
        place(new QLabel(QStringLiteral("Installed Presets:"), frame), 4065, 435, 2880, 285);
    lstPresets = place(new QListWidget(frame), 4155, 750, 2835, 2790);
    // A list is not named by its label: it gets the label's words.
    lstFiles->setAccessibleName(QStringLiteral("Available Presets"));
    lstPresets->setAccessibleName(QStringLiteral("Installed Presets"));
    cmdConnect =
        place(new QPushButton(QStringLiteral("Get List from Server"), frame), 600, 3600, 2145, 325);
    lblNote = place(
        new QLabel(QStringLiteral(
                       "If the connection fails, you may be using a proxy server. In this "
                       "case, click the button below to access the server through your browser "
                       "and manually download the files. See the User's manual for more details."),
                   frame),
        458, 4005, 6315, 555);
    lblNote->setWordWrap(true);
    cmdFtp =
        place(new QPushButton(QStringLiteral("Manual connection"), frame), 2798, 4680, 1635, 325);
    cmdOK = place(new QPushButton(QStringLiteral("&Close"), this), 7575, 630, 1000, 325);

    cmdGet->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdOK->setDefault(true);
    setFixedSize(twipsToPixels(8725), twipsToPixels(5550));
}

void frmDownload::wireControls()
{
    connect(cmdConnect, &QPushButton::clicked, this, &frmDownload::cmdConnect_Click);
    connect(cmdGet, &QPushButton::clicked, this, &frmDownload::cmdGet_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDownload::cmdDelete_Click);
    connect(cmdFtp, &QPushButton::clicked, this, &frmDownload::cmdFtp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstFiles, &QListWidget::clicked, this, &frmDownload::lstFiles_Click);
    connect(lstPresets, &QListWidget::clicked, this, &frmDownload::lstPresets_Click);
    // Moving with the keys counts as a click; a change the other list's click makes does not.
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] {
        if (lstFiles->hasFocus())
            lstFiles_Click();
    });
    connect(lstPresets, &QListWidget::currentRowChanged, this, [this] {
        if (lstPresets->hasFocus())
            lstPresets_Click();
    });
}

void frmDownload::cmdConnect_Click()
{
    if (m_busy || m_downloader.isInternetOpen())
        return;
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    });
    m_downloader.OpenInternet();
    // Once opened, the client is not opened again in this dialog's life.
    if (m_downloader.wasInternetOpened())
        cmdConnect->setEnabled(false);
    if (!m_downloader.isInternetOpen())
        return;
    m_downloader.connectAndList(m_progress);
    if (!m_downloader.entries().isEmpty())
        ShowServerList();
}

void frmDownload::ShowServerList()
{
    for (const AvailableService& service : availableServices(m_downloader.entries())) {
        auto* item = new QListWidgetItem(service.name, lstFiles);
        item->setData(Qt::UserRole, service.remoteName);
    }
}

void frmDownload::ListInstalled()
{
    lstPresets->clear();
    trapErrors(subIn(u"frmDownload", "ListInstalled"), [&] {
        const QString& presetsDir = m_downloader.presetsDir();
        if (!QFileInfo(presetsDir).isDir())
            throw AppError(ErrorNumber::PathNotFound,
                           QStringLiteral("Path not found: the presets folder '%1' "
                                          "cannot be read")
                               .arg(presetsDir));
        lstPresets->addItems(installedServices(presetsDir));
    });
}

void frmDownload::cmdGet_Click()
{
    if (m_busy)
        return;
    if (!m_downloader.isConnected()) {
        showMessage(QStringLiteral("Not in session"));
        ListInstalled();
        return;
    }
    if (!lstFiles->currentItem()) {
        showMessage(QStringLiteral("Please select the item to GET!"));
        return;
    }
    m_busy = true;
    m_downloader.installServices(selectedServices(*lstFiles), m_progress);
    m_busy = false;
    ListInstalled();
}

void frmDownload::cmdDelete_Click()
{
    if (m_busy)
        return;
    if (const QListWidgetItem* item = lstPresets->currentItem())
        m_downloader.deleteService(item->text());
    ListInstalled();
}

void frmDownload::cmdFtp_Click()
{
    opener().open(QUrl(settingText(SettingKey::DownloadFtpUrl)));
}

void frmDownload::lstFiles_Click()
{
    cmdGet->setEnabled(lstFiles->currentItem() != nullptr);
    cmdDelete->setEnabled(false);
    lstFiles->setFocus();
}

void frmDownload::lstPresets_Click()
{
    lstFiles->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    cmdGet->setEnabled(false);
    cmdDelete->setEnabled(lstPresets->currentItem() != nullptr);
    lstPresets->setFocus();
}

void frmDownload::setVisible(bool visible)
{
    if (visible && !m_fitted) {
        m_fitted = true;
        scrollWhenLargerThanScreen(*this);
    }
    QDialog::setVisible(visible);
}

void frmDownload::done(int result)
{
    // Closing while an FTP call runs would pull the connection from under it.
    if (m_busy)
        return;
    m_downloader.CloseInternet();
    QDialog::done(result);
}
