// The integration dialog against the contact manager double: what loading asks and
// re-adds, the calls of each box, registration, and what Close and Cancel ask.
#include "app/frmIntegrate.h"
#include "platform/desktop/screen_twips.h"
#include "platform/program_folder.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString Name = QStringLiteral("Tressaline");

const Prompt RestartQuestion{
    QStringLiteral("You need to re-start ACT! for the changes to take effect!\r\n"
                   "Do you want to re-start it now?"),
    QStringLiteral("Larkspire!"), PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No};
const Prompt AddFailed{QStringLiteral("Can't add icon or menu item automatically. You will need "
                                      "to proceed manually."),
                       Name, PromptButtons::Ok, PromptIcon::None, PromptAnswer::Ok};

class Integrate : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TRESSALINE_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("TRESSALINE_HOME"); }

    // Tressaline registered, shown in the given toolbars and Tools menus.
    void registered(QSet<qint16> toolbars, QSet<qint16> toolsMenus)
    {
        FakeAuxCommand& command = host.state().auxCommands[Name];
        command.registration = {Name};
        command.toolbars = std::move(toolbars);
        command.toolsMenus = std::move(toolsMenus);
    }
    std::unique_ptr<frmIntegrate> open()
    {
        auto dialog = std::make_unique<frmIntegrate>([this] { ++restarts; });
        host.state().calls.clear();
        return dialog;
    }
    static QList<bool> boxes(const frmIntegrate& dialog)
    {
        QList<bool> ticked;
        for (QCheckBox* box : dialog.chkScreen)
            ticked.append(box->isChecked());
        return ticked;
    }
    static QList<bool> ticked(std::initializer_list<int> indexes)
    {
        QList<bool> result(frmIntegrate::BoxCount, false);
        for (int i : indexes)
            result[i] = true;
        return result;
    }
    static void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4)); }
    const FakeAuxCommand& command() { return host.state().auxCommands[Name]; }

    TempFolder home;
    FakeContactManager host;
    ScriptedPrompter prompts;
    int restarts = 0; // how often the restart of the contact manager was agreed
};

TEST_F(Integrate, LaysItselfOut)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Integrate with ACT!"));
    EXPECT_EQ(dialog->size(), QSize(twipsToPixels(7050), twipsToPixels(3270)));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->Frame1[0]->title(),
              QStringLiteral("Toolbar Button added to the following Views :"));
    EXPECT_EQ(dialog->Frame1[1]->title(),
              QStringLiteral("Menu Item added to the following Views :"));
    const QStringList names = {"Contacts",  "Contact List", "Groups",
                               "Task List", "Calendars",    "E-mail"};
    for (int i = 0; i < frmIntegrate::BoxCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog->lblScreen[i]->text(), names[i % 6]);
        EXPECT_TRUE(dialog->chkScreen[i]->text().isEmpty());
        EXPECT_EQ(dialog->chkScreen[i]->parentWidget(), dialog->Frame1[i < 6 ? 0 : 1]);
    }
    // Three per row: Task List starts the second row under Contacts.
    EXPECT_EQ(dialog->chkScreen[3]->pos(), QPoint(twipsToPixels(210), twipsToPixels(690)));
    EXPECT_EQ(dialog->lblScreen[1]->pos(), QPoint(twipsToPixels(2100), twipsToPixels(375)));
    EXPECT_EQ(dialog->Label2->text(),
              QStringLiteral("You will need to re-start ACT! to see the changes."));
    EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(dialog->cmdOK->isDefault());
    EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog->cmdCancel->geometry(), QRect(twipsToPixels(5820), twipsToPixels(840),
                                                   twipsToPixels(1000), twipsToPixels(325)));
    // Set TRESSALINE_SCREENSHOT_DIR to look at the dialog.
    const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        dialog->grab().save(shots + QStringLiteral("/frmIntegrate.png"));
}

TEST(IntegrationViews, BoxesStandForToolbarsThenToolsMenus)
{
    const int views[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < frmIntegrate::BoxCount; ++i) {
        EXPECT_EQ(integrationView(i), views[i]) << i;
        EXPECT_EQ(isToolsMenuBox(i), i >= 6) << i;
    }
}

TEST_F(Integrate, LoadingShowsTheViewsAndReAddsWhatItFinds)
{
    registered({1, 3}, {2});
    auto dialog = std::make_unique<frmIntegrate>([this] { ++restarts; });
    EXPECT_EQ(boxes(*dialog), ticked({0, 2, 7}));
    EXPECT_FALSE(dialog->bChanged);
    EXPECT_EQ(dialog->lResult, 0);
    // Ticking a box from code runs its reaction: the found command is added again.
    const QStringList expected = {
        "CreateAuxCommands",
        "AuxCommandExistsInToolbar 1 Tressaline",
        "AuxCommandExists Tressaline",
        "AddAuxCommandToToolbar 1 Tressaline",
        "AuxCommandExistsInToolbar 2 Tressaline",
        "AuxCommandExistsInToolbar 3 Tressaline",
        "AuxCommandExists Tressaline",
        "AddAuxCommandToToolbar 3 Tressaline",
        "AuxCommandExistsInToolbar 4 Tressaline",
        "AuxCommandExistsInToolbar 5 Tressaline",
        "AuxCommandExistsInToolbar 6 Tressaline",
        "AuxCommandExistsInToolsMenu 1 Tressaline",
        "AuxCommandExistsInToolsMenu 2 Tressaline",
        "AuxCommandExists Tressaline",
        "AddAuxCommandToToolsMenu 2 Tressaline",
        "AuxCommandExistsInToolsMenu 3 Tressaline",
        "AuxCommandExistsInToolsMenu 4 Tressaline",
        "AuxCommandExistsInToolsMenu 5 Tressaline",
        "AuxCommandExistsInToolsMenu 6 Tressaline",
    };
    EXPECT_EQ(host.state().calls, expected);

    // Opening and closing asks nothing.
    dialog->cmdOK_Click();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->AuxCmds, nullptr);
    EXPECT_EQ(restarts, 0);
}

TEST_F(Integrate, FirstChangeRegistersTheCommandWithTheRealProgram)
{
    auto dialog = open();
    EXPECT_EQ(boxes(*dialog), ticked({}));
    click(dialog->chkScreen[1]);
    EXPECT_TRUE(dialog->bChanged);
    EXPECT_EQ(host.state().calls,
              (QStringList{"AuxCommandExists Tressaline", "AddAuxCommand Tressaline",
                           "AddAuxCommandToToolbar 2 Tressaline"}));
    const QStringList registration = command().registration;
    ASSERT_EQ(registration.size(), 8);
    EXPECT_EQ(registration[0], Name);
    EXPECT_EQ(registration[1], QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(registration[1]).isExecutable());
    EXPECT_EQ(registration[2], home.path());
    EXPECT_EQ(registration[3], Name);
    EXPECT_EQ(registration[4], QStringLiteral("click to launch Tressaline"));
    EXPECT_TRUE(QFileInfo(registration[5]).isFile()) << registration[5].toStdString();
    EXPECT_TRUE(registration[5].endsWith(QStringLiteral("/icons/tressaline.png")));
    EXPECT_TRUE(QFileInfo(registration[6]).isFile()) << registration[6].toStdString();
    EXPECT_EQ(registration[7], QStringLiteral("1"));
    EXPECT_EQ(command().toolbars, QSet<qint16>{2});

    // Registered now: the next box only adds.
    host.state().calls.clear();
    click(dialog->chkScreen[11]);
    EXPECT_EQ(host.state().calls, (QStringList{"AuxCommandExists Tressaline",
                                               "AddAuxCommandToToolsMenu 6 Tressaline"}));
    EXPECT_EQ(command().toolsMenus, QSet<qint16>{6});
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(Integrate, UntickAndTickAgainAsksToRestartAndNoStillRefreshesTheBoxes)
{
    registered({1}, {});
    auto dialog = open();
    click(dialog->chkScreen[0]);
    EXPECT_TRUE(command().toolbars.isEmpty());
    click(dialog->chkScreen[0]);
    EXPECT_EQ(
        host.state().calls,
        (QStringList{"AuxCommandExists Tressaline", "RemoveAuxCommandFromToolbar 1 Tressaline",
                     "AuxCommandExists Tressaline", "AddAuxCommandToToolbar 1 Tressaline"}));
    // A change made elsewhere meanwhile shows after the question.
    host.state().auxCommands[Name].toolsMenus.insert(4);
    prompts.answers = {PromptAnswer::No};
    dialog->cmdOK_Click();

    EXPECT_EQ(prompts.prompts, QList<Prompt>{RestartQuestion});
    EXPECT_EQ(host.state().calls.count(QStringLiteral("CreateAuxCommands")), 1);
    EXPECT_EQ(boxes(*dialog), ticked({0, 9}));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->AuxCmds, nullptr);
}

TEST_F(Integrate, OnlyTheLastResultDecidesWhatCloseSays)
{
    registered({2}, {});
    {
        // A failing add followed by a successful remove: the restart question.
        auto dialog = open();
        host.state().auxResults.insert(QStringLiteral("AddAuxCommandToToolsMenu"), 5);
        click(dialog->chkScreen[6]);
        EXPECT_EQ(dialog->lResult, 5);
        click(dialog->chkScreen[1]);
        EXPECT_EQ(dialog->lResult, 0);
        dialog->cmdOK_Click();
        EXPECT_EQ(prompts.prompts, QList<Prompt>{RestartQuestion});
    }
    prompts.prompts.clear();
    {
        // The last call failed: the failure message, and no question.
        auto dialog = open();
        click(dialog->chkScreen[8]);
        EXPECT_EQ(dialog->lResult, 5);
        dialog->cmdOK_Click();
        EXPECT_EQ(prompts.prompts, QList<Prompt>{AddFailed});
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    EXPECT_EQ(restarts, 0);
}

TEST_F(Integrate, FailedRegistrationIsToldAndTheAddIsStillTried)
{
    host.state().auxResults.insert(QStringLiteral("AddAuxCommand"), 3);
    auto dialog = open();
    click(dialog->chkScreen[0]);
    EXPECT_EQ(prompts.prompts, QList<Prompt>{AddFailed});
    EXPECT_EQ(host.state().calls,
              (QStringList{"AuxCommandExists Tressaline", "AddAuxCommand Tressaline",
                           "AddAuxCommandToToolbar 1 Tressaline"}));
    // The double refuses to add an unknown command; that result replaces the first.
    EXPECT_EQ(dialog->lResult, 1);
    dialog->cmdOK_Click();
    EXPECT_EQ(prompts.prompts, (QList<Prompt>{AddFailed, AddFailed}));
}

TEST_F(Integrate, CancelKeepsTheChangesAndAsksNothing)
{
    registered({}, {});
    auto dialog = open();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    click(dialog->chkScreen[4]);
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(command().toolbars, QSet<qint16>{5});
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(dialog->AuxCmds, nullptr);
}

TEST_F(Integrate, YesSetsTheRestartFlagClosesAndRunsTheMainWindowsShutdown)
{
    registered({}, {1});
    frmIntegrate* shown = nullptr;
    bool closedBeforeShutdown = false;
    frmIntegrate dialog([&] {
        ++restarts;
        closedBeforeShutdown = !shown->isVisible();
    });
    shown = &dialog;
    dialog.show();
    click(dialog.chkScreen[6]); // clears the Tools menu of view 1
    host.state().calls.clear();
    prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

    EXPECT_EQ(prompts.prompts, QList<Prompt>{RestartQuestion});
    EXPECT_EQ(host.state().calls.count(QStringLiteral("CreateAuxCommands")), 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(closedBeforeShutdown);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.AuxCmds, nullptr);
    EXPECT_TRUE(command().toolsMenus.isEmpty());
}

TEST_F(Integrate, ClickingAViewNameTogglesItsBox)
{
    registered({}, {});
    auto dialog = open();
    QTest::mouseClick(dialog->lblScreen[9], Qt::LeftButton);
    EXPECT_TRUE(dialog->chkScreen[9]->isChecked());
    EXPECT_EQ(command().toolsMenus, QSet<qint16>{4});
    QTest::mouseClick(dialog->lblScreen[9], Qt::LeftButton);
    EXPECT_FALSE(dialog->chkScreen[9]->isChecked());
    EXPECT_TRUE(command().toolsMenus.isEmpty());
}

TEST_F(Integrate, ErrorsAreReportedByTheProcedureThatMetThem)
{
    // No contact manager: loading reports it, the boxes stay clear, and every box
    // then reports the missing object.
    host.state().failing.insert(QStringLiteral("CreateAuxCommands"));
    auto dialog = open();
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0].title, QStringLiteral("Tressaline error"));
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmIntegrate: Sub Form_Load - Line # ")));
    EXPECT_EQ(boxes(*dialog), ticked({}));
    click(dialog->chkScreen[2]);
    ASSERT_EQ(prompts.prompts.size(), 2);
    EXPECT_TRUE(prompts.prompts[1].text.startsWith(QStringLiteral("Error 91: ")));
    EXPECT_TRUE(prompts.prompts[1].text.contains(
        QStringLiteral("in frmIntegrate: Sub chkScreen_Click - Line # ")));

    // A call that fails inside a box's reaction is that reaction's error.
    host.state().failing.clear();
    registered({}, {});
    prompts.prompts.clear();
    auto second = open();
    host.state().failing.insert(QStringLiteral("AddAuxCommandToToolbar 3 Tressaline"));
    click(second->chkScreen[2]);
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmIntegrate: Sub chkScreen_Click - Line # ")));
}

} // namespace
