// The Preferences dialog: what it shows from the settings, what OK stores, Browse storing
// at once, Cancel, and stored values that cannot be read.
#include "config/desktop/frmPreferences.h"
#include "platform/desktop/screen_twips.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

class Preferences : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TRESSALINE_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("TRESSALINE_HOME"); }

    std::unique_ptr<frmPreferences> open()
    {
        return std::make_unique<frmPreferences>([this] { ++colorRefreshes; });
    }
    QString stored(const char* key) const
    {
        return store.values.value(QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    TempFolder home;
    MemorySettingsStore store;
    ScriptedPrompter prompts;
    ScriptedFileDialog files;
    int colorRefreshes = 0;
};

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

TEST_F(Preferences, LaysItselfOut)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(dialog->size(), QSize(twipsToPixels(5280), twipsToPixels(3165)));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
    ASSERT_EQ(dialog->mstOptions->count(), 3);
    EXPECT_EQ(dialog->mstOptions->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(dialog->mstOptions->tabText(1), QStringLiteral("Locations"));
    EXPECT_EQ(dialog->mstOptions->tabText(2), QStringLiteral("Country"));
    EXPECT_EQ(dialog->mstOptions->geometry(), twipsRect(105, 120, 5040, 2400));

    EXPECT_EQ(dialog->fraStartup->title(), QStringLiteral("At startup:"));
    EXPECT_EQ(dialog->optStartup[0]->text(), QStringLiteral("Show contact info"));
    // Captions keep their place and get at least their twips width (more when the
    // desktop's font needs it).
    EXPECT_EQ(dialog->optStartup[1]->pos(), twipsRect(2235, 330, 0, 0).topLeft());
    EXPECT_GE(dialog->optStartup[1]->width(), twipsToPixels(1605));
    EXPECT_GE(dialog->optStartup[1]->width(), dialog->optStartup[1]->sizeHint().width());
    EXPECT_EQ(dialog->fraColor->title(), QStringLiteral("Color Scheme:"));
    EXPECT_EQ(dialog->optModern->pos(), twipsRect(2235, 330, 0, 0).topLeft());
    EXPECT_LT(dialog->optStandard->geometry().right(), dialog->optModern->x());
    EXPECT_LT(dialog->optStartup[0]->geometry().right(), dialog->optStartup[1]->x());
    EXPECT_EQ(dialog->fraDefaultLocation->title(), QStringLiteral("Default Locations:"));
    EXPECT_EQ(dialog->txtPath->geometry(), twipsRect(150, 825, 3765, 315));
    EXPECT_EQ(dialog->cmdBrowse->text(), QStringLiteral("..."));
    EXPECT_EQ(dialog->fraCountry->title(), QStringLiteral("Default Country Settings:"));
    EXPECT_EQ(dialog->lblCountry->text(), QStringLiteral("If the country field is blank, use :"));
    EXPECT_EQ(dialog->chkUSAuto->text(), QStringLiteral("Enable US address auto-recognition"));
    EXPECT_GE(dialog->txtCountry->x(), twipsToPixels(2685));
    EXPECT_GT(dialog->txtCountry->x(), dialog->lblCountry->geometry().right());
    EXPECT_EQ(dialog->txtCountry->size(), twipsRect(0, 0, 555, 315).size());
    EXPECT_LE(dialog->txtCountry->geometry().right(), dialog->fraCountry->width());

    // Each pair of options is exclusive within its own frame only.
    EXPECT_EQ(dialog->optStartup[0]->parentWidget(), dialog->fraStartup);
    EXPECT_EQ(dialog->optStandard->parentWidget(), dialog->fraColor);

    EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(dialog->cmdOK->isDefault());
    EXPECT_EQ(dialog->cmdOK->geometry(), twipsRect(1578, 2685, 1000, 325));
    EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog->cmdCancel->geometry(), twipsRect(2702, 2685, 1000, 325));
    // Set TRESSALINE_SCREENSHOT_DIR to look at the dialog.
    const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
    for (int tab = 0; !shots.isEmpty() && tab < 3; ++tab) {
        dialog->mstOptions->setCurrentIndex(tab);
        dialog->grab().save(shots + QStringLiteral("/frmPreferences%1.png").arg(tab));
    }
}

TEST_F(Preferences, FirstRunShowsTheDefaults)
{
    auto dialog = open();
    EXPECT_EQ(dialog->mstOptions->currentIndex(), 0);
    EXPECT_EQ(dialog->txtCountry->text(), QStringLiteral("US"));
    EXPECT_TRUE(dialog->optStandard->isChecked());
    EXPECT_FALSE(dialog->optModern->isChecked());
    EXPECT_TRUE(dialog->optStartup[0]->isChecked());
    EXPECT_TRUE(dialog->chkUSAuto->isChecked());
    ASSERT_EQ(dialog->cboFile->count(), 2);
    EXPECT_EQ(dialog->cboFile->itemText(0), QStringLiteral("Settings file"));
    EXPECT_EQ(dialog->cboFile->itemText(1), QStringLiteral("Presets directory"));
    EXPECT_EQ(dialog->cboFile->currentIndex(), 0);
    EXPECT_EQ(dialog->txtPath->text(), home.file(QStringLiteral("Settings.ini")));

    dialog->cboFile->setCurrentIndex(1);
    EXPECT_EQ(dialog->txtPath->text(), home.file(QStringLiteral("Presets")));
    dialog->cboFile->setCurrentIndex(0);
    EXPECT_EQ(dialog->txtPath->text(), home.file(QStringLiteral("Settings.ini")));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_TRUE(store.values.isEmpty());
}

TEST_F(Preferences, ShowsStoredValuesAndOkStoresTheChoices)
{
    store.values = {{"Country", "DE"},
                    {"ColorStandard", "0"},
                    {"Startup", "1"},
                    {"USAuto", "0"},
                    {"SettingsFilePath", "/srv/t/S.ini"},
                    {"PresetsDir", "/srv/t/P"}};
    auto dialog = open();
    EXPECT_EQ(dialog->txtCountry->text(), QStringLiteral("DE"));
    EXPECT_TRUE(dialog->optModern->isChecked());
    EXPECT_TRUE(dialog->optStartup[1]->isChecked());
    EXPECT_FALSE(dialog->chkUSAuto->isChecked());
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/t/S.ini"));
    dialog->cboFile->setCurrentIndex(1);
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/t/P"));

    // Typed as the user would, then OK with Enter.
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->txtCountry->clear();
    QTest::keyClicks(dialog->txtCountry, QStringLiteral(" fr "));
    dialog->optStandard->click();
    dialog->optStartup[0]->click();
    dialog->chkUSAuto->click();
    dialog->txtPath->setText(QStringLiteral("/typed/by/hand")); // never stored
    QTest::keyClick(dialog->txtCountry, Qt::Key_Return);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("Country"), QStringLiteral(" fr "));
    EXPECT_EQ(stored("ColorStandard"), QStringLiteral("1"));
    EXPECT_EQ(stored("Startup"), QStringLiteral("0"));
    EXPECT_EQ(stored("USAuto"), QStringLiteral("1"));
    EXPECT_EQ(stored("SettingsFilePath"), QStringLiteral("/srv/t/S.ini"));
    EXPECT_EQ(stored("PresetsDir"), QStringLiteral("/srv/t/P"));
    EXPECT_EQ(colorRefreshes, 1);
}

TEST_F(Preferences, OddStoredValuesAreReadAndOkStoresTheirPlainForm)
{
    const struct {
        const char* key;
        const char* value;
        bool standard;    // optStandard selected
        bool blankFields; // optStartup(1) selected
        const char* storedAfterOk;
    } cases[] = {
        // Standard in the dialog although the main window shows Modern for "2".
        {"ColorStandard", "2", true, false, "1"},
        {"ColorStandard", "True", true, false, "1"},
        {"ColorStandard", "false", false, false, "0"},
        {"ColorStandard", "-1", true, false, "1"},
        // Blank fields in the dialog although start-up shows contact info for "2".
        {"Startup", "2", true, true, "1"},
        {"Startup", "-1", true, true, "1"},
        {"Startup", " 0 ", true, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        store.values = {{QString::fromLatin1(c.key), QString::fromLatin1(c.value)}};
        auto dialog = open();
        EXPECT_EQ(dialog->optStandard->isChecked(), c.standard);
        EXPECT_EQ(dialog->optModern->isChecked(), !c.standard);
        EXPECT_EQ(dialog->optStartup[1]->isChecked(), c.blankFields);
        EXPECT_EQ(dialog->optStartup[0]->isChecked(), !c.blankFields);
        dialog->cmdOK_Click();
        EXPECT_EQ(stored(c.key), QString::fromLatin1(c.storedAfterOk));
    }
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(Preferences, EmptyCountryIsStoredEmptyAndShownAsUsNextTime)
{
    auto dialog = open();
    dialog->txtCountry->clear();
    dialog->cmdOK_Click();
    EXPECT_EQ(stored("Country"), QString());
    EXPECT_EQ(open()->txtCountry->text(), QStringLiteral("US"));
}

TEST_F(Preferences, BrowseForTheSettingsFileStoresAtOnce)
{
    auto dialog = open();
    files.answers = {QStringLiteral("/srv/shared/Team.ini"), QString()};
    QTest::mouseClick(dialog->cmdBrowse, Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].initialFolder, home.path());
    EXPECT_EQ(files.requests[0].filter, QStringLiteral("Settings file (*.ini)"));
    EXPECT_TRUE(files.requests[0].fileName.isEmpty());
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/shared/Team.ini"));
    EXPECT_EQ(stored("SettingsFilePath"), QStringLiteral("/srv/shared/Team.ini"));

    // Closed without a choice: the stored location is kept, not emptied.
    dialog->cmdBrowse_Click();
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/shared/Team.ini"));
    EXPECT_EQ(stored("SettingsFilePath"), QStringLiteral("/srv/shared/Team.ini"));
    EXPECT_EQ(store.values.size(), 1);
}

TEST_F(Preferences, BrowseForThePresetsFolderStoresTheChosenFilesFolder)
{
    auto dialog = open();
    dialog->cboFile->setCurrentIndex(1);
    files.answers = {QStringLiteral("/srv/shared/presets/any.iss"), QStringLiteral("noslash.iss"),
                     QString()};
    dialog->cmdBrowse_Click();
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].initialFolder, home.file(QStringLiteral("Presets")));
    EXPECT_EQ(files.requests[0].filter, QStringLiteral("Internet Service Settings (*.iss)"));
    EXPECT_TRUE(files.requests[0].fileName.isEmpty());
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/shared/presets"));
    EXPECT_EQ(stored("PresetsDir"), QStringLiteral("/srv/shared/presets"));

    // A name without a folder, and no choice at all, change nothing.
    dialog->cmdBrowse_Click();
    dialog->cmdBrowse_Click();
    EXPECT_EQ(dialog->txtPath->text(), QStringLiteral("/srv/shared/presets"));
    EXPECT_EQ(stored("PresetsDir"), QStringLiteral("/srv/shared/presets"));

    // A file dialog that cannot be shown ends Browse silently.
    files.fail = true;
    dialog->cmdBrowse_Click();
    EXPECT_EQ(stored("PresetsDir"), QStringLiteral("/srv/shared/presets"));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(files.requests.size(), 4);
}

TEST_F(Preferences, CancelAfterBrowseKeepsTheBrowsedLocationOnly)
{
    auto dialog = open();
    dialog->cboFile->setCurrentIndex(1);
    files.answers = {QStringLiteral("/srv/p/a.iss")};
    dialog->cmdBrowse_Click();
    dialog->txtCountry->setText(QStringLiteral("CA"));
    dialog->optModern->click();
    dialog->chkUSAuto->click();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(store.values, (QHash<QString, QString>{{"PresetsDir", "/srv/p"}}));
    EXPECT_EQ(colorRefreshes, 0);
}

TEST_F(Preferences, UnreadableStoredValueIsReportedByFormLoad)
{
    const struct {
        const char* key;
        const char* value;
        bool pathShown; // the locations list was filled before the failure
    } cases[] = {
        {"USAuto", "yes", true},
        {"Startup", "none", true},
        {"ColorStandard", "blue", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        prompts.prompts.clear();
        store.values = {{QString::fromLatin1(c.key), QString::fromLatin1(c.value)},
                        {"Country", "NL"}};
        auto dialog = open();
        ASSERT_EQ(prompts.prompts.size(), 1);
        const Prompt& shown = prompts.prompts[0];
        EXPECT_EQ(shown.title, QStringLiteral("Tressaline error"));
        EXPECT_EQ(shown.buttons, PromptButtons::Ok);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Error 13: 'Type mismatch'")));
        EXPECT_TRUE(
            shown.text.contains(QStringLiteral("in frmPreferences: Sub Form_Load - Line # ")));
        // The steps before the failing one have filled their controls.
        EXPECT_EQ(dialog->txtCountry->text(), QStringLiteral("NL"));
        EXPECT_EQ(dialog->cboFile->count(), c.pathShown ? 2 : 0);
        EXPECT_EQ(dialog->txtPath->text(),
                  c.pathShown ? home.file(QStringLiteral("Settings.ini")) : QString());
        // Loading stopped at the failing step: the last step never ran.
        EXPECT_FALSE(dialog->optStartup[0]->isChecked() || dialog->optStartup[1]->isChecked());
    }
}

} // namespace
