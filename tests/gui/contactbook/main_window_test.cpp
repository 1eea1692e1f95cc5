// contactbook's window: editing, the lookup, views with their commands, Go To, new and
// open, closing.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/contact_list.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/recording_book_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

// The window remembers the last database in the user's settings; these stay in a
// folder of the test's own.
const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        makeDemoDatabase(path, 30);
        book.open(path);
        QDir().mkpath(folder.file(QStringLiteral("work")));
        script =
            folder.write(QStringLiteral("lookup.sh"), "#!/bin/sh\npwd > \"$(pwd)/launched.txt\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AuxCommand command{QStringLiteral("Lookup"),
                           script,
                           folder.file(QStringLiteral("work")),
                           QStringLiteral("Look it up"),
                           QStringLiteral("click to launch Lookup"),
                           QString(),
                           QString(),
                           1,
                           {1},
                           {2}};
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{command});
        window->show();
    }

    QToolBar* viewToolbar(int view)
    {
        return window->findChild<QToolBar*>(QStringLiteral("toolbar%1").arg(view));
    }
    QMenu* toolsMenu()
    {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == QStringLiteral("&Tools"))
                return action->menu();
        return nullptr;
    }

    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    QString script;
    ContactBook book;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, EditingAFieldWritesItAndRaisesTheChange)
{
    QSignalSpy changed(&book, &ContactBook::contactChanged);
    QLineEdit* city = window->contactForm()->editor(FieldId::City);
    ASSERT_TRUE(city->isEnabled());
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Reykjavik"));
    QTest::keyClick(city, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(book.store().value(book.currentId(), FieldId::City), QStringLiteral("Reykjavik"));
    EXPECT_TRUE(window->contactForm()->editor(FieldId::RecordCreator)->isReadOnly());
}

// Replaces the text of `box` as a user does, and leaves it.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST_F(MainWindowTest, APhoneShowsItsCodeBesideTheNumberAndEditsEither)
{
    ContactForm* form = window->contactForm();
    QLineEdit* code = form->codeEditor(FieldId::Phone);
    QLineEdit* number = form->editor(FieldId::Phone);
    ASSERT_TRUE(code && number);
    EXPECT_EQ(form->codeEditor(FieldId::City), nullptr);
    const PhoneNumber own = book.store().phone(book.currentId(), FieldId::Phone);
    ASSERT_FALSE(own.countryCode.isEmpty());
    EXPECT_EQ(code->text(), u'+' + own.countryCode);
    EXPECT_EQ(number->text(), own.number);

    // The number alone keeps the code; the code alone keeps the number.
    typeInto(number, QStringLiteral("30 482 8138"));
    EXPECT_EQ(book.store().phone(book.currentId(), FieldId::Phone),
              (PhoneNumber{own.countryCode, QStringLiteral("30 482 8138")}));
    typeInto(code, QStringLiteral("31"));
    EXPECT_EQ(book.store().phone(book.currentId(), FieldId::Phone),
              (PhoneNumber{QStringLiteral("31"), QStringLiteral("30 482 8138")}));
    EXPECT_EQ(code->text(), QStringLiteral("+31"));
    // Only a code can be typed into the code box.
    typeInto(code, QStringLiteral("+4x4-99"));
    EXPECT_EQ(code->text(), QStringLiteral("+449"));
    EXPECT_EQ(book.store().phone(book.currentId(), FieldId::Phone).countryCode,
              QStringLiteral("449"));
    typeInto(code, QString());
    EXPECT_EQ(book.store().value(book.currentId(), FieldId::Phone), QStringLiteral("30 482 8138"));

    // A new contact's number typed alone takes the user's own record's code.
    book.setPhone(FieldId::Phone, own);
    book.addNewContact();
    EXPECT_TRUE(code->text().isEmpty());
    typeInto(form->editor(FieldId::Mobile), QStringLiteral("555 0100"));
    EXPECT_EQ(book.store().phone(book.currentId(), FieldId::Mobile),
              (PhoneNumber{own.countryCode, QStringLiteral("555 0100")}));
    EXPECT_EQ(form->codeEditor(FieldId::Mobile)->text(), u'+' + own.countryCode);
}

// A line edit takes Ctrl+Ins as Copy; in contactbook's window it is New Contact, and the
// form always has a field box with the focus.
TEST_F(MainWindowTest, CtrlInsAddsAContactWhileAFieldOrTheLookupHasTheFocus)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const int rows = book.rowCount();
    for (QLineEdit* box :
         {window->contactForm()->editor(FieldId::City),
          window->contactForm()->codeEditor(FieldId::Phone), window->lookupEdit()}) {
        box->setFocus();
        ASSERT_TRUE(box->hasFocus()) << qPrintable(box->objectName());
        QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
    }
    EXPECT_EQ(book.rowCount(), rows + 3);
    EXPECT_EQ(book.currentRow(), rows + 3);
}

TEST_F(MainWindowTest, TheLookupFiltersTheListAndRaisesTheLookupChange)
{
    QSignalSpy lookup(&book, &ContactBook::lookupChanged);
    QTest::keyClicks(window->lookupEdit(), QStringLiteral("Morgan Ellis"));
    QTest::keyClick(window->lookupEdit(), Qt::Key_Return);
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(window->contactList()->model()->rowCount(), book.rowCount());
    EXPECT_GE(book.rowCount(), 1);
    EXPECT_LT(book.rowCount(), 30);
}

TEST_F(MainWindowTest, EachViewShowsItsOwnCommandsAndLaunchesThem)
{
    book.setActiveView(1);
    ASSERT_NE(viewToolbar(1), nullptr);
    EXPECT_TRUE(viewToolbar(1)->isVisible());
    ASSERT_EQ(viewToolbar(1)->actions().size(), 1);
    EXPECT_EQ(viewToolbar(1)->actions()[0]->text(), QStringLiteral("Look it up"));
    EXPECT_FALSE(toolsMenu()->actions()[0]->isEnabled()) << "no Tools command in view 1";

    book.setActiveView(2);
    EXPECT_FALSE(viewToolbar(1)->isVisible());
    EXPECT_FALSE(viewToolbar(2)->isVisible());
    QAction* tool = toolsMenu()->actions().value(0);
    ASSERT_TRUE(tool && tool->isEnabled());
    tool->trigger();
    const QString marker = folder.file(QStringLiteral("work/launched.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 30000))
        << "the command's program did not run";
    EXPECT_EQ(folder.read(QStringLiteral("work/launched.txt")).trimmed(),
              folder.file(QStringLiteral("work")).toUtf8());
}

TEST_F(MainWindowTest, ClosingTheDatabaseAndTheWindowRaiseTheirEvents)
{
    QSignalSpy closed(&book, &ContactBook::databaseClosed);
    QSignalSpy leaving(&book, &ContactBook::userWantsToClose);
    window->closeDatabase();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->contactForm()->editor(FieldId::City)->isEnabled());
    window->openDatabase(path);
    EXPECT_TRUE(window->contactForm()->editor(FieldId::City)->isEnabled());
    window->close();
    EXPECT_EQ(leaving.count(), 1);
}

TEST_F(MainWindowTest, FreezingStopsRedrawingUntilThawed)
{
    window->freeze(true);
    EXPECT_FALSE(window->updatesEnabled());
    window->freeze(false);
    EXPECT_TRUE(window->updatesEnabled());
}

} // namespace

TEST_F(MainWindowTest, GoToNewAndOpenAskThroughThePrompterAndACancelChangesNothing)
{
    RecordingBookPrompter prompter;
    const QString databases = QStringLiteral("contactbook databases (*.dbf);;All files (*)");

    book.goToRow(4);
    window->goToContact(); // cancelled
    prompter.numbers = {12};
    window->goToContact();
    const NumberRequest goTo{QStringLiteral("Go To"), QStringLiteral("Contact number (1 to 30):"),
                             4, 1, 30};
    EXPECT_EQ(prompter.numberRequests, (QList<NumberRequest>{goTo, goTo}));
    EXPECT_EQ(book.currentRow(), 12);

    // The suffix is added to a new database's name; the dialog leaves an existing file to
    // the create, which refuses it.
    const QString fresh = folder.file(QStringLiteral("fresh"));
    prompter.files = {std::nullopt, FileChoice{fresh, QString()}};
    window->newDatabase();
    EXPECT_EQ(book.path(), path);
    window->newDatabase();
    const FileRequest create{
        QStringLiteral("New Database"), FileAction::Save, QString(), databases, QString(), false};
    EXPECT_EQ(prompter.fileRequests, (QList<FileRequest>{create, create}));
    EXPECT_EQ(QFileInfo(book.path()).fileName(), QStringLiteral("fresh.dbf"));

    // A file that is no database is refused with a warning; a database chosen opens.
    prompter.fileRequests.clear();
    const QString text = folder.write(QStringLiteral("notes.dbf"), "not a database");
    prompter.files = {std::nullopt, FileChoice{text, QString()}, FileChoice{path, QString()}};
    for (int i = 0; i < 3; ++i)
        window->openDatabase();
    const FileRequest open{
        QStringLiteral("Open Database"), FileAction::Open, QString(), databases, QString(), true};
    EXPECT_EQ(prompter.fileRequests, (QList<FileRequest>{open, open, open}));
    ASSERT_EQ(prompter.notices.size(), 1);
    EXPECT_EQ(prompter.notices.first().icon, NoticeIcon::Warning);
    EXPECT_FALSE(prompter.notices.first().text.isEmpty());
    EXPECT_EQ(book.path(), path);
    EXPECT_TRUE(prompter.questions.isEmpty());
}
