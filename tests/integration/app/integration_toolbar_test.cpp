// The integration dialog against the real contactbook: ticking the Contacts toolbar box
// registers Tressaline and adds it; a contactbook started afterwards shows the button.
// `tressaline --integrate` puts the command on the Contacts toolbar and Tools menu.
#include "tests/integration/app/linked_window_fixture.h"

#include "app/frmIntegrate.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/aux_command_store.h"
#include "contactbook/windows/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QToolBar>

namespace {

TEST_F(LinkedWindowTest, TickingTheContactsToolbarBoxShowsTressalineInContactbook)
{
    useService(QStringLiteral("Addr"), "F0=26\r\n");
    start();
    {
        frmIntegrate dialog([] {});
        dialog.chkScreen[0]->setChecked(true);
        dialog.cmdCancel_Click();
    }
    EXPECT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
    auto aux = contactManager().createAuxCommands();
    EXPECT_NE(aux->AuxCommandExists(QStringLiteral("Tressaline")), 0);
    EXPECT_EQ(aux->AuxCommandExistsInToolbar(1, QStringLiteral("Tressaline")), 1);
    EXPECT_EQ(aux->AuxCommandExistsInToolsMenu(1, QStringLiteral("Tressaline")), 0);

    // A contactbook started now reads the registered commands: its Contacts toolbar
    // holds Tressaline's button, which starts this program.
    const AuxCommandStore registered(
        peer.folder().file(QStringLiteral("config/contactbook/auxcommands.sqlite")));
    const QList<AuxCommand> commands = registered.all();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].program, QCoreApplication::applicationFilePath());
    ContactBook book;
    MainWindow contactbook(book, commands);
    QStringList buttons;
    for (QToolBar* bar : contactbook.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            buttons << bar->objectName() + u':' + action->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("toolbar1:Tressaline")))
        << qPrintable(buttons.join(u','));
    EXPECT_FALSE(buttons.contains(QStringLiteral("toolbar2:Tressaline")));
}

// As scripts/run uses it for the demo: the running contactbook gets the command, which
// starts this executable; a second run finds everything in place. Without a contact
// manager to reach it says so and fails.
TEST_F(LinkedWindowTest, TheIntegrateOptionPlacesTheCommandOnTheContactsViewOnce)
{
    const auto integrate = [](QProcessEnvironment environment) {
        QProcess tressaline;
        tressaline.setProcessEnvironment(environment);
        tressaline.start(QStringLiteral(TRESSALINE_TEST_EXECUTABLE), {"--integrate"});
        EXPECT_TRUE(tressaline.waitForFinished(30000));
        return std::tuple{tressaline.exitCode(), tressaline.readAllStandardOutput().trimmed(),
                          QString::fromLocal8Bit(tressaline.readAllStandardError())};
    };
    const QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    for (const char* expected : {"placed", "in place"}) {
        const auto [code, out, err] = integrate(session);
        EXPECT_EQ(code, 0) << qPrintable(err);
        EXPECT_EQ(out, QByteArray(expected));
    }
    const AuxCommandStore registered(
        peer.folder().file(QStringLiteral("config/contactbook/auxcommands.sqlite")));
    const QList<AuxCommand> commands = registered.all();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].name, QStringLiteral("Tressaline"));
    EXPECT_EQ(commands[0].program,
              QFileInfo(QStringLiteral(TRESSALINE_TEST_EXECUTABLE)).canonicalFilePath());
    EXPECT_EQ(commands[0].toolbarViews, QList<int>{1});
    EXPECT_EQ(commands[0].toolsMenuViews, QList<int>{1});

    QProcessEnvironment nowhere = session;
    nowhere.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.file(QStringLiteral("no-bus")));
    const auto [code, out, err] = integrate(nowhere);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("tressaline: the command cannot be integrated: ")))
        << qPrintable(err);
}

} // namespace
