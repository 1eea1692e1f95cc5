// The country dialog for both service dialogs: what it shows, what OK hands over and
// stores, Cancel, and the countries file chosen with Browse.
#include "config/country_origin.h"
#include "config/desktop/frmCountry.h"
#include "config/IniLib.h"
#include "platform/desktop/screen_twips.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A service dialog as the country dialog sees it.
class FakeOrigin final : public CountryOrigin {
public:
    FakeOrigin(QString windowName, QString fileName)
        : name(std::move(windowName)), sFileName(std::move(fileName))
    {
    }
    QString originWindowName() const override { return name; }
    QString originFileName() const override { return sFileName; }
    void setCountryValues(const QString& countryFile, const QString& defaultCountry) override
    {
        ++handedOver;
        sCountryFile = countryFile;
        sDefaultCountry = defaultCountry;
    }

    QString name;
    QString sFileName;
    QString sCountryFile = QStringLiteral("unset");
    QString sDefaultCountry = QStringLiteral("unset");
    int handedOver = 0;
};

class CountryDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TRESSALINE_HOME", home.path().toUtf8());
        service = home.write(QStringLiteral("Presets/Alpha.isf"),
                             "[Settings]\r\nName=Alpha\r\nCountryFile=Countries.txt\r\n"
                             "DefaultCountry=DE\r\n");
    }
    void TearDown() override { qunsetenv("TRESSALINE_HOME"); }
    QString keyOf(const QString& file, const QString& key)
    {
        return GetKeyValue(QStringLiteral("Settings"), key, QStringLiteral("<missing>"), file);
    }

    TempFolder home;
    ScriptedPrompter prompts;
    ScriptedFileDialog files;
    QString service;
};

TEST_F(CountryDialog, LaysItselfOut)
{
    FakeOrigin origin(NewDialogWindowName, QString());
    frmCountry dialog(origin);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Countries file"));
    EXPECT_EQ(dialog.size(), QSize(twipsToPixels(6285), twipsToPixels(2100)));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.lblFile->text(), QStringLiteral("Countries File Location:"));
    EXPECT_EQ(dialog.txtFile->geometry(), QRect(twipsToPixels(195), twipsToPixels(435),
                                                twipsToPixels(5100), twipsToPixels(315)));
    EXPECT_EQ(dialog.cmdBrowse->text(), QStringLiteral("..."));
    EXPECT_EQ(dialog.txtDefault->x(), twipsToPixels(1470));
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("&Cancel"));
    // Set TRESSALINE_SCREENSHOT_DIR to look at the dialog.
    const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        dialog.grab().save(shots + QStringLiteral("/frmCountry.png"));
}

TEST_F(CountryDialog, EditDialogShowsAndStoresTheServicesValues)
{
    FakeOrigin origin(EditDialogWindowName, service);
    frmCountry dialog(origin);
    EXPECT_EQ(dialog.txtFile->text(), QStringLiteral("Countries.txt"));
    EXPECT_EQ(dialog.txtDefault->text(), QStringLiteral("DE"));

    // Stored exactly as typed: blanks kept, an empty box stores an empty value.
    dialog.txtFile->setText(QStringLiteral(" lists/Europe.txt"));
    dialog.txtDefault->clear();
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(origin.handedOver, 1);
    EXPECT_EQ(origin.sCountryFile, QStringLiteral(" lists/Europe.txt"));
    EXPECT_EQ(origin.sDefaultCountry, QString());
    EXPECT_EQ(home.read(QStringLiteral("Presets/Alpha.isf")),
              "[Settings]\r\nName=Alpha\r\nCountryFile= lists/Europe.txt\r\nDefaultCountry=\r\n");
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Settings.ini"))));
}

TEST_F(CountryDialog, ServiceWithoutTheKeysStartsEmpty)
{
    const QString bare =
        home.write(QStringLiteral("Presets/Bare.isf"), "[Settings]\r\nName=Bare\r\n");
    FakeOrigin origin(EditDialogWindowName, bare);
    frmCountry dialog(origin);
    EXPECT_TRUE(dialog.txtFile->text().isEmpty());
    EXPECT_TRUE(dialog.txtDefault->text().isEmpty());
}

TEST_F(CountryDialog, NewServiceDialogGetsTheValuesAndNothingIsStored)
{
    // The New Service dialog has no file of its own: even a path it gave is not read.
    FakeOrigin origin(NewDialogWindowName, service);
    frmCountry dialog(origin);
    EXPECT_TRUE(dialog.txtFile->text().isEmpty());
    EXPECT_TRUE(dialog.txtDefault->text().isEmpty());
    dialog.cmdOK_Click();
    EXPECT_EQ(origin.handedOver, 1);
    EXPECT_EQ(origin.sCountryFile, QString());
    EXPECT_EQ(origin.sDefaultCountry, QString());
    EXPECT_EQ(keyOf(service, QStringLiteral("DefaultCountry")), QStringLiteral("DE"));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Settings.ini"))));
}

TEST_F(CountryDialog, CancelChangesNothing)
{
    const QByteArray before = home.read(QStringLiteral("Presets/Alpha.isf"));
    FakeOrigin origin(EditDialogWindowName, service);
    frmCountry dialog(origin);
    dialog.txtDefault->setText(QStringLiteral("XX"));
    dialog.cmdCancel_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(origin.handedOver, 0);
    EXPECT_EQ(home.read(QStringLiteral("Presets/Alpha.isf")), before);
}

TEST_F(CountryDialog, BrowseKeepsFilesOfTheProgramFolderRelative)
{
    FakeOrigin origin(EditDialogWindowName, service);
    frmCountry dialog(origin);
    files.answers = {home.file(QStringLiteral("lists/Europe.txt")),
                     QStringLiteral("/srv/shared/c.txt"), QString()};

    dialog.cmdBrowse_Click();
    EXPECT_EQ(dialog.txtFile->text(), QStringLiteral("lists/Europe.txt"));
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].initialFolder, home.path());
    EXPECT_EQ(files.requests[0].defaultExtension, QStringLiteral("txt"));
    EXPECT_TRUE(files.requests[0].filter.isEmpty());

    dialog.cmdBrowse_Click();
    EXPECT_EQ(dialog.txtFile->text(), QStringLiteral("/srv/shared/c.txt"));

    dialog.cmdBrowse_Click(); // cancelled
    EXPECT_EQ(dialog.txtFile->text(), QStringLiteral("/srv/shared/c.txt"));

    files.fail = true;
    dialog.cmdBrowse_Click();
    EXPECT_EQ(dialog.txtFile->text(), QStringLiteral("/srv/shared/c.txt"));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(files.requests.size(), 4);
}

TEST(CountryFileValue, RelativeOnlyInsideTheFolder)
{
    const struct {
        const char* chosen;
        const char* value;
    } cases[] = {
        {"/home/u/Tressaline/Countries.txt", "Countries.txt"},
        {"/home/u/Tressaline/lists/de.txt", "lists/de.txt"},
        {"/home/u/Tressaline/lists/../c.txt", "c.txt"},
        {"/home/u/Tressaline2/c.txt", "/home/u/Tressaline2/c.txt"}, // a sibling, not inside
        {"/home/u/c.txt", "/home/u/c.txt"},
        {"/home/u/Tressaline/../c.txt", "/home/u/Tressaline/../c.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            countryFileValue(QString::fromLatin1(c.chosen), QStringLiteral("/home/u/Tressaline/")),
            QString::fromLatin1(c.value))
            << c.chosen;
}

} // namespace
