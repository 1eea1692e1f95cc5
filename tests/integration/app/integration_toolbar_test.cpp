// The integration dialog against the real contactbook: ticking the Contacts toolbar box
// registers Tressaline and adds it; a contactbook started afterwards shows the button.
#include "tests/integration/app/linked_window_fixture.h"

#include "app/frmIntegrate.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/aux_command_store.h"
#include "contactbook/windows/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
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

} // namespace
