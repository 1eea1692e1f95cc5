// The download dialog against a scripted FTP client: layout and start state, getting the
// list, the error dialogs, installing with the replace question, cancelling, local
// failures, deleting, the list clicks and the manual connection.
#include "download/desktop/frmDownload.h"

#include "download/service_download.h"
#include "platform/app_info.h"
#include "platform/desktop/screen_twips.h"
#include "platform/error_message.h"
#include "tests/gui/download/dialog_driver.h"
#include "tests/gui/download/fake_ftp_client.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

FtpFailure internetFailure(int number, int code = 0, const QString& text = {})
{
    return {FailureKind::Internet, number, code, text, {}};
}

class DownloadDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.values.insert(QStringLiteral("DownloadServer"), QStringLiteral("ftp.test:2121"));
        settings.values.insert(QStringLiteral("DownloadFtpUrl"), QStringLiteral("ftp://ftp.test/"));
        presets.write(QStringLiteral("Installed.isf"), "[Settings]\nName=Installed\n");
        presets.write(QStringLiteral("Dot~name.isf"), "[Settings]\nName=Dot~name\n");
        presets.write(QStringLiteral("readme"), "not a service");

        auto fake = std::make_unique<FakeFtpClient>();
        client = fake.get();
        client->listing.entries = {
            {QStringLiteral("Alpha.isf"), FtpEntryType::File},
            {QStringLiteral("Folder.isf"), FtpEntryType::Directory},
            {QStringLiteral("Phone~book.isf"), FtpEntryType::File},
            {QStringLiteral("UPPER.ISF"), FtpEntryType::File},
            {QStringLiteral("link.isf"), FtpEntryType::SymbolicLink},
            {QStringLiteral("Installed.isf"), FtpEntryType::File},
        };
        client->files = {{QStringLiteral("Alpha.isf"), "[Settings]\nName=Alpha\n"},
                         {QStringLiteral("Phone~book.isf"), "[Settings]\nName=Phone~book\n"},
                         {QStringLiteral("Installed.isf"), "[Settings]\nName=New\n"}};
        dialog = std::make_unique<frmDownload>(presets.path(), std::move(fake));
        dialog->show();
    }
    void TearDown() override { dialog.reset(); }

    void getList()
    {
        dialog->cmdConnect->click();
        prompts.prompts.clear();
    }
    void select(const QStringList& names) { selectAvailable(*dialog, names); }
    QStringList presetFiles() const
    {
        return sorted(QDir(presets.path()).entryList(QDir::Files | QDir::Hidden | QDir::System));
    }

    TempFolder presets;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    FakeFtpClient* client = nullptr;
    std::unique_ptr<frmDownload> dialog;

private:
};

TEST_F(DownloadDialog, OpensWithItsLayoutTheInstalledServicesAndNothingToDo)
{
    frmDownload& d = *dialog;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Download New Services"));
    EXPECT_EQ(d.fraDownload->title(), QStringLiteral("Download new services:"));
    EXPECT_EQ(d.lblAvailable->text(), QStringLiteral("Available Presets:"));
    EXPECT_EQ(d.lblInstalled->text(), QStringLiteral("Installed Presets:"));
    EXPECT_EQ(d.cmdConnect->text(), QStringLiteral("Get List from Server"));
    EXPECT_EQ(d.cmdGet->text(), QStringLiteral("Install >>"));
    EXPECT_EQ(d.cmdDelete->text(), QStringLiteral("Delete"));
    EXPECT_EQ(d.cmdFtp->text(), QStringLiteral("Manual connection"));
    EXPECT_EQ(d.cmdOK->text(), QStringLiteral("&Close"));
    EXPECT_EQ(d.lblNote->text(),
              QStringLiteral("If the connection fails, you may be using a proxy server. In this "
                             "case, click the button below to access the server through your "
                             "browser and manually download the files. See the User's manual "
                             "for more details."));
    const auto px = [](int twips) { return twipsToPixels(twips); };
    EXPECT_EQ(d.fraDownload->geometry(), QRect(px(150), px(225), px(7230), px(5175)));
    EXPECT_EQ(d.lstFiles->geometry(), QRect(px(240), px(765), px(2835), px(2790)));
    EXPECT_EQ(d.lstPresets->geometry(), QRect(px(4155), px(750), px(2835), px(2790)));
    EXPECT_EQ(d.cmdGet->geometry(), QRect(px(3128), px(1605), px(975), px(325)));
    EXPECT_EQ(d.lstFiles->parentWidget(), d.fraDownload);
    EXPECT_EQ(d.cmdOK->parentWidget(), &d);
    EXPECT_EQ(d.cmdOK->geometry(), QRect(px(7575), px(630), px(1000), px(325)));

    EXPECT_EQ(d.lstFiles->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(d.lstFiles->count(), 0);
    EXPECT_EQ(sorted(texts(d.lstPresets)),
              (QStringList{QStringLiteral("Dot.name"), QStringLiteral("Installed")}));
    EXPECT_FALSE(d.cmdGet->isEnabled());
    EXPECT_FALSE(d.cmdDelete->isEnabled());
    EXPECT_TRUE(d.cmdConnect->isEnabled());
    EXPECT_EQ(client->opens, 0);
}

TEST_F(DownloadDialog, GetListShowsTheServiceFilesUnderTheBusyPointerOnce)
{
    QList<Qt::CursorShape> cursors;
    client->onCall = [&](TransferProgress*) {
        const QCursor* cursor = QApplication::overrideCursor();
        cursors.append(cursor ? cursor->shape() : Qt::ArrowCursor);
    };
    dialog->cmdConnect->click();
    EXPECT_EQ(cursors, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(client->server, QStringLiteral("ftp.test:2121"));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(texts(dialog->lstFiles),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Phone.book"),
                           QStringLiteral("Installed")}));
    EXPECT_FALSE(dialog->cmdConnect->isEnabled());
    EXPECT_TRUE(dialog->downloader().isConnected());

    dialog->cmdConnect_Click();
    EXPECT_EQ(client->opens, 1);
    EXPECT_EQ(client->connects, 1);
    EXPECT_EQ(dialog->lstFiles->count(), 3);

    const int closesBefore = client->closes;
    dialog->cmdOK->click();
    EXPECT_GT(client->closes, closesBefore);
    EXPECT_FALSE(dialog->downloader().isInternetOpen());
}

TEST_F(DownloadDialog, AnEmptyDirectoryIsReported)
{
    client->listing = {{}, FtpStatus::failed(internetFailure(InternetError::NoMoreFiles))};
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{message(QStringLiteral("This directory is empty!"))});
    EXPECT_EQ(dialog->lstFiles->count(), 0);
    EXPECT_TRUE(dialog->downloader().isConnected());
}

TEST_F(DownloadDialog, FailedCallsReportTheirErrorAndOfferToCloseTheConnection)
{
    struct Case {
        const char* what;
        FtpStatus open, connect;
        FtpListing listing;
        QList<Prompt> expected;
        QStringList listed;
    };
    const FtpStatus ok = FtpStatus::success();
    const auto failed = [](int n, int code = 0, const char* text = "") {
        return FtpStatus::failed(internetFailure(n, code, QString::fromUtf8(text)));
    };
    const FtpEntry alpha{QStringLiteral("Alpha.isf"), FtpEntryType::File};
    const Case cases[] = {
        {"open", failed(8), ok, {}, {closeQuestion(QStringLiteral("InternetOpen"), 8)}, {}},
        {"connect",
         ok,
         failed(12029),
         {},
         {closeQuestion(QStringLiteral("InternetConnect"), 12029)},
         {}},
        {"login",
         ok,
         failed(12003, 530, "Login incorrect."),
         {},
         {message(QStringLiteral("InternetConnect Extd Err: 530 Login incorrect.")),
          closeQuestion(QStringLiteral("InternetConnect"), 12003)},
         {}},
        {"first entry",
         ok,
         ok,
         {{}, failed(12002)},
         {closeQuestion(QStringLiteral("FtpFindFirstFile"), 12002)},
         {}},
        {"next entry",
         ok,
         ok,
         {{alpha}, failed(12030)},
         {closeQuestion(QStringLiteral("InternetFindNextFile"), 12030)},
         {QStringLiteral("Alpha")}},
    };
    for (const Case& c : cases) {
        auto fake = std::make_unique<FakeFtpClient>();
        fake->openResult = c.open;
        fake->connectResult = c.connect;
        fake->listing = c.listing;
        FakeFtpClient& f = *fake;
        frmDownload d(presets.path(), std::move(fake));
        prompts.prompts.clear();
        prompts.answers.clear();
        for (const Prompt& prompt : c.expected)
            prompts.answers.append(prompt.buttons == PromptButtons::YesNo ? PromptAnswer::Yes
                                                                          : PromptAnswer::Ok);
        d.cmdConnect->click();
        EXPECT_EQ(prompts.prompts, c.expected) << c.what;
        EXPECT_EQ(texts(d.lstFiles), c.listed) << c.what;
        // Yes closed the connection.
        EXPECT_FALSE(d.downloader().isInternetOpen()) << c.what;
        EXPECT_FALSE(d.downloader().isConnected()) << c.what;
        EXPECT_GE(f.closes, 1) << c.what;
        // Only a client that could not be opened may be tried again.
        EXPECT_EQ(d.cmdConnect->isEnabled(), !c.open.ok) << c.what;
    }
}

TEST_F(DownloadDialog, NoKeepsTheConnectionStateAsItWas)
{
    client->connectResult = FtpStatus::failed(internetFailure(InternetError::CannotConnect));
    prompts.answers = {PromptAnswer::No};
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{closeQuestion(QStringLiteral("InternetConnect"), 12029)});
    EXPECT_TRUE(dialog->downloader().isInternetOpen());
    EXPECT_FALSE(dialog->downloader().isConnected());
    EXPECT_EQ(client->closes, 0);
    EXPECT_FALSE(dialog->cmdConnect->isEnabled());

    prompts.prompts.clear();
    dialog->cmdGet_Click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{message(QStringLiteral("Not in session"))});
}

TEST_F(DownloadDialog, InstallAsksOnceForTheInstalledServiceAndNoSkipsIt)
{
    getList();
    select({QStringLiteral("Alpha"), QStringLiteral("Phone.book"), QStringLiteral("Installed")});
    EXPECT_TRUE(dialog->cmdGet->isEnabled());
    prompts.answers = {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::No};
    dialog->cmdGet->click();

    EXPECT_EQ(prompts.prompts, (QList<Prompt>{installedMessage(QStringLiteral("Alpha")),
                                              installedMessage(QStringLiteral("Phone.book")),
                                              replaceQuestion(QStringLiteral("Installed"))}));
    EXPECT_EQ(client->gets,
              (QStringList{QStringLiteral("Alpha.isf"), QStringLiteral("Phone~book.isf")}));
    EXPECT_EQ(presets.read(QStringLiteral("Alpha.isf")), "[Settings]\nName=Alpha\n");
    EXPECT_EQ(presets.read(QStringLiteral("Phone~book.isf")), "[Settings]\nName=Phone~book\n");
    EXPECT_EQ(presets.read(QStringLiteral("Installed.isf")), "[Settings]\nName=Installed\n");
    EXPECT_EQ(sorted(texts(dialog->lstPresets)),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Dot.name"),
                           QStringLiteral("Installed"), QStringLiteral("Phone.book")}));
    EXPECT_EQ(presetFiles(),
              (QStringList{QStringLiteral("Alpha.isf"), QStringLiteral("Dot~name.isf"),
                           QStringLiteral("Installed.isf"), QStringLiteral("Phone~book.isf"),
                           QStringLiteral("readme")}));
}

TEST_F(DownloadDialog, YesReplacesALocalLinkNotItsTarget)
{
    TempFolder outside;
    const QString target = outside.write(QStringLiteral("target.isf"), "keep me");
    QFile::remove(presets.file(QStringLiteral("Installed.isf")));
    ASSERT_TRUE(QFile::link(target, presets.file(QStringLiteral("Installed.isf"))));
    getList();
    select({QStringLiteral("Installed")});
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    dialog->cmdGet->click();

    ASSERT_EQ(prompts.prompts.size(), 2);
    EXPECT_EQ(prompts.prompts[0], replaceQuestion(QStringLiteral("Installed")));
    EXPECT_EQ(prompts.prompts[1].text, QStringLiteral("Installed was installed succesfully."));
    EXPECT_EQ(outside.read(QStringLiteral("target.isf")), "keep me");
    EXPECT_FALSE(QFileInfo(presets.file(QStringLiteral("Installed.isf"))).isSymLink());
    EXPECT_EQ(presets.read(QStringLiteral("Installed.isf")), "[Settings]\nName=New\n");
}

TEST_F(DownloadDialog, AFailedDownloadKeepsTheInstalledFileAndNoGoesOnWithTheNext)
{
    client->failures.insert(QStringLiteral("Installed.isf"),
                            internetFailure(12003, 426, QStringLiteral("Transfer aborted.")));
    getList();
    select({QStringLiteral("Phone.book"), QStringLiteral("Installed"), QStringLiteral("Alpha")});
    prompts.answers = {PromptAnswer::Ok, PromptAnswer::Yes, PromptAnswer::Ok, PromptAnswer::No,
                       PromptAnswer::Ok};
    dialog->cmdGet->click();

    EXPECT_EQ(prompts.prompts,
              (QList<Prompt>{installedMessage(QStringLiteral("Alpha")),
                             installedMessage(QStringLiteral("Phone.book")),
                             replaceQuestion(QStringLiteral("Installed")),
                             message(QStringLiteral("FtpGetFile Extd Err: 426 Transfer aborted.")),
                             closeQuestion(QStringLiteral("FtpGetFile"), 12003)}));
    EXPECT_EQ(presets.read(QStringLiteral("Installed.isf")), "[Settings]\nName=Installed\n");
    EXPECT_FALSE(presetFiles().join(u' ').contains(QStringLiteral(".isf.")));
    EXPECT_TRUE(dialog->downloader().isConnected());
}

TEST_F(DownloadDialog, YesToClosingStopsTheRemainingDownloads)
{
    client->failures.insert(QStringLiteral("Alpha.isf"), internetFailure(12030));
    getList();
    select({QStringLiteral("Alpha"), QStringLiteral("Phone.book")});
    prompts.answers = {PromptAnswer::Yes};
    dialog->cmdGet->click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{closeQuestion(QStringLiteral("FtpGetFile"), 12030)});
    EXPECT_EQ(client->gets, QStringList{QStringLiteral("Alpha.isf")});
    EXPECT_FALSE(QFileInfo::exists(presets.file(QStringLiteral("Alpha.isf"))));
    EXPECT_FALSE(dialog->downloader().isConnected());
}

TEST_F(DownloadDialog, CancelInTheProgressWindowStopsTheInstallAndKeepsNoPart)
{
    bool sawProgressWindow = false;
    client->onCall = [&](TransferProgress*) {
        if (QProgressDialog* window = dialog->progress().window()) {
            sawProgressWindow = true;
            EXPECT_EQ(window->windowModality(), Qt::WindowModal);
            window->cancel();
        }
    };
    getList();
    select({QStringLiteral("Alpha"), QStringLiteral("Phone.book")});
    dialog->cmdGet->click();
    EXPECT_TRUE(sawProgressWindow);
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(client->gets, QStringList{QStringLiteral("Alpha.isf")});
    EXPECT_FALSE(presetFiles().join(u' ').contains(QStringLiteral("Alpha")));
    EXPECT_EQ(dialog->progress().window(), nullptr);
}

// Answers like a real message box: its own event loop runs for a while, and what the
// dialog still has on screen then would cover the box and block it.
class EventLoopPrompter final : public Prompter {
public:
    EventLoopPrompter() { setPrompter(this); }
    ~EventLoopPrompter() override { setPrompter(nullptr); }

    PromptAnswer ask(const Prompt& prompt) override
    {
        prompts.append(prompt);
        const auto progressShown = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                    return true;
            return false;
        };
        coveredAtOnce |= progressShown();
        QTest::qWait(700);
        coveredLater |= progressShown();
        return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }

    void clear()
    {
        prompts.clear();
        coveredAtOnce = coveredLater = false;
    }

    QList<Prompt> prompts;
    bool coveredAtOnce = false;
    bool coveredLater = false;
};

TEST_F(DownloadDialog, TheProgressWindowIsGoneBeforeAnyMessageShows)
{
    struct Case {
        const char* what;
        std::function<void(FakeFtpClient&)> arrange;
        bool install;
        QString expected;
    };
    const auto failed = [](int number) { return FtpStatus::failed(internetFailure(number)); };
    const Case cases[] = {
        {"installed", [](FakeFtpClient&) {}, true,
         QStringLiteral("Alpha was installed succesfully.")},
        {"download fails",
         [](FakeFtpClient& c) {
             c.failures.insert(QStringLiteral("Alpha.isf"), internetFailure(12030));
         },
         true, closeQuestion(QStringLiteral("FtpGetFile"), 12030).text},
        {"connect fails", [&](FakeFtpClient& c) { c.connectResult = failed(12029); }, false,
         closeQuestion(QStringLiteral("InternetConnect"), 12029).text},
        {"listing fails",
         [&](FakeFtpClient& c) {
             c.listing = {{}, failed(12002)};
         },
         false, closeQuestion(QStringLiteral("FtpFindFirstFile"), 12002).text},
        {"empty directory",
         [&](FakeFtpClient& c) {
             c.listing = {{}, failed(18)};
         },
         false, QStringLiteral("This directory is empty!")},
    };
    EventLoopPrompter boxes;
    for (const Case& c : cases) {
        boxes.clear();
        auto fake = std::make_unique<FakeFtpClient>();
        fake->files = client->files;
        fake->listing = client->listing;
        FakeFtpClient& f = *fake;
        frmDownload d(presets.path(), std::move(fake));
        d.show();
        if (c.install) {
            d.cmdConnect->click();
            selectAvailable(d, {QStringLiteral("Alpha")});
        }
        c.arrange(f);
        // Each call lasts long enough for its progress window to come up.
        f.onCall = [](TransferProgress* progress) {
            const QDeadlineTimer deadline(600);
            while (!deadline.hasExpired() && progress->update(0, 0))
                QThread::msleep(10);
        };
        (c.install ? d.cmdGet : d.cmdConnect)->click();
        ASSERT_FALSE(boxes.prompts.isEmpty()) << c.what;
        EXPECT_EQ(boxes.prompts.first().text, c.expected) << c.what;
        EXPECT_FALSE(boxes.coveredAtOnce) << c.what;
        EXPECT_FALSE(boxes.coveredLater) << c.what;
        QFile::remove(presets.file(QStringLiteral("Alpha.isf")));
    }
}

TEST_F(DownloadDialog, AServiceFileOverTheLimitIsRefused)
{
    client->files.insert(QStringLiteral("Alpha.isf"), QByteArray(MaxServiceFileBytes + 1, 'x'));
    getList();
    select({QStringLiteral("Alpha")});
    dialog->cmdGet->click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{message(QStringLiteral("Alpha was not installed: the file on the "
                                                   "server is larger than 1 MiB."),
                                    PromptIcon::Exclamation)});
    EXPECT_FALSE(presetFiles().join(u' ').contains(QStringLiteral("Alpha")));
}

TEST_F(DownloadDialog, ALocalFailureIsReportedAndTheNextServiceStillInstalls)
{
    // A folder where the service file should go cannot be replaced by a file.
    presets.write(QStringLiteral("Alpha.isf/inner"), "x");
    getList();
    select({QStringLiteral("Alpha"), QStringLiteral("Phone.book")});
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Ok, PromptAnswer::Ok};
    dialog->cmdGet->click();

    ASSERT_EQ(prompts.prompts.size(), 3);
    EXPECT_EQ(prompts.prompts[0], replaceQuestion(QStringLiteral("Alpha")));
    EXPECT_EQ(prompts.prompts[1].title, errorTitle());
    EXPECT_TRUE(prompts.prompts[1].text.contains(QStringLiteral("Error 75")));
    EXPECT_TRUE(prompts.prompts[1].text.contains(presets.file(QStringLiteral("Alpha.isf"))));
    EXPECT_EQ(prompts.prompts[2].text, QStringLiteral("Phone.book was installed succesfully."));
    EXPECT_TRUE(QFileInfo(presets.file(QStringLiteral("Alpha.isf"))).isDir());
    EXPECT_FALSE(presetFiles().join(u' ').contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DownloadDialog, InstallNeedsAConnectionAndASelection)
{
    dialog->cmdGet_Click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{message(QStringLiteral("Not in session"))});
    getList();
    dialog->cmdGet_Click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{message(QStringLiteral("Please select the item to GET!"))});
    EXPECT_TRUE(client->gets.isEmpty());
}

TEST_F(DownloadDialog, DeleteAsksAndRemovesTheSelectedService)
{
    const int row = texts(dialog->lstPresets).indexOf(QStringLiteral("Dot.name"));
    clickRow(dialog->lstPresets, row);
    EXPECT_TRUE(dialog->cmdDelete->isEnabled());
    const Prompt question{QStringLiteral("Are you sure you want to delete this service?"),
                          applicationTitle(), PromptButtons::YesNo, PromptIcon::Critical,
                          PromptAnswer::No};

    prompts.answers = {PromptAnswer::No};
    dialog->cmdDelete->click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{question});
    EXPECT_TRUE(QFileInfo::exists(presets.file(QStringLiteral("Dot~name.isf"))));

    clickRow(dialog->lstPresets, texts(dialog->lstPresets).indexOf(QStringLiteral("Dot.name")));
    prompts.answers = {PromptAnswer::Yes};
    dialog->cmdDelete->click();
    EXPECT_FALSE(QFileInfo::exists(presets.file(QStringLiteral("Dot~name.isf"))));
    EXPECT_EQ(texts(dialog->lstPresets), QStringList{QStringLiteral("Installed")});
}

TEST_F(DownloadDialog, DeleteWithoutSelectionRefreshesAndAFailedDeleteIsReported)
{
    presets.write(QStringLiteral("Later.isf"), "[Settings]\n");
    dialog->cmdDelete_Click();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_TRUE(texts(dialog->lstPresets).contains(QStringLiteral("Later")));

    clickRow(dialog->lstPresets, texts(dialog->lstPresets).indexOf(QStringLiteral("Later")));
    QFile::remove(presets.file(QStringLiteral("Later.isf")));
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    dialog->cmdDelete->click();
    ASSERT_EQ(prompts.prompts.size(), 2);
    EXPECT_EQ(prompts.prompts[1].title, errorTitle());
    EXPECT_TRUE(prompts.prompts[1].text.contains(QStringLiteral("Later.isf")));
    EXPECT_FALSE(texts(dialog->lstPresets).contains(QStringLiteral("Later")));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DownloadDialog, AMissingPresetsFolderIsReportedAndTheDialogOpens)
{
    const QString gone = presets.file(QStringLiteral("gone"));
    prompts.prompts.clear();
    frmDownload d(gone, std::make_unique<FakeFtpClient>());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0].title, errorTitle());
    EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("Error 76")));
    EXPECT_TRUE(prompts.prompts[0].text.contains(gone));
    EXPECT_EQ(d.lstPresets->count(), 0);
}

TEST_F(DownloadDialog, ClicksMoveTheActionBetweenTheLists)
{
    getList();
    clickRow(dialog->lstFiles, 0);
    EXPECT_TRUE(dialog->cmdGet->isEnabled());
    EXPECT_FALSE(dialog->cmdDelete->isEnabled());

    clickRow(dialog->lstPresets, 0);
    EXPECT_EQ(dialog->lstFiles->currentItem(), nullptr);
    EXPECT_FALSE(dialog->cmdGet->isEnabled());
    EXPECT_TRUE(dialog->cmdDelete->isEnabled());

    // Each click toggles one entry; the others stay as they are.
    clickRow(dialog->lstFiles, 1);
    clickRow(dialog->lstFiles, 0);
    EXPECT_FALSE(dialog->lstFiles->item(0)->isSelected());
    EXPECT_TRUE(dialog->lstFiles->item(1)->isSelected());
    EXPECT_TRUE(dialog->cmdGet->isEnabled());
    EXPECT_FALSE(dialog->cmdDelete->isEnabled());
}

TEST_F(DownloadDialog, ManualConnectionOpensTheServersFtpAddress)
{
    RecordingOpener opened;
    dialog->cmdFtp->click();
    EXPECT_EQ(opened.opened, QList<QUrl>{QUrl(QStringLiteral("ftp://ftp.test/"))});
}

} // namespace
