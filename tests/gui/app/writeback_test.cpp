// Update Contact, New Contact and undo against the contact manager double: the order of
// the calls, the question, silent per-slot errors, the freeze, and the forgotten record.
#include "tests/gui/app/main_window_fixture.h"

#include "tests/support/phone_formats.h"
#include "writeback/phone_format.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class Writeback : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeService(QStringLiteral("Addr"),
                     "F0=26\r\nF2=27\r\nF3=30\r\nF5=32\r\nF7=35\r\nF8=777\r\n");
        writeService(QStringLiteral("Other"), "F0=26\r\n");
        assignButtons({QStringLiteral("Addr"), QStringLiteral("Other")});
        actPath = writePhoneFormats(phoneFolder, "1\t(###) ###-####\tUSA\r\n");
    }
    QStringList writes()
    {
        return host.state().calls.filter(QRegularExpression(
            QStringLiteral("^(SetField|Command|AddNewContact|LockWindowUpdate)")));
    }
    const FakeContact& contact(int index) { return host.state().contacts[index]; }

    TempFolder phoneFolder;
};

TEST_F(Writeback, AnsweringNoWritesNothing)
{
    frmMain& w = start();
    cmdUpdateACT(w)->click();
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0],
              (Prompt{QStringLiteral("Are you sure you want to update ACT! current contact?"),
                      QStringLiteral("Tressaline"), PromptButtons::YesNo, PromptIcon::Question,
                      PromptAnswer::No}));
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
}

TEST_F(Writeback, UpdateWritesEverySlotWithACodeAndUndoWritesTheOldValuesBack)
{
    frmMain& w = start();
    txtField(w, 3)->setText(QStringLiteral("Shelbyville"));
    txtField(w, 5)->clear();
    txtField(w, 7)->setText(QStringLiteral("217.555.0199"));
    prompts.answers = {PromptAnswer::Yes};
    cmdUpdateACT(w)->click();
    EXPECT_EQ(
        writes(),
        (QStringList{QStringLiteral("SetField 26=Ann Smith"),
                     QStringLiteral("SetField 27=12 Main Street"),
                     QStringLiteral("SetField 30=Shelbyville"), QStringLiteral("SetField 32="),
                     QStringLiteral("SetField 35=(217) 555-0199"),
                     QStringLiteral("SetField 777=12"), QStringLiteral("Command 104")}));
    // The pseudo-field's write fails in the contact manager and is skipped silently.
    EXPECT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(contact(0).values.value(30), QStringLiteral("Shelbyville"));
    EXPECT_EQ(contact(0).values.value(32), QString());
    EXPECT_EQ(mnuUndo(w)->text(), QStringLiteral("Undo Update ACT!"));
    ASSERT_TRUE(mnuUndo(w)->isEnabled());

    host.state().calls.clear();
    mnuUndo(w)->trigger();
    EXPECT_EQ(contact(0).values.value(30), QStringLiteral("Springfield"));
    EXPECT_EQ(contact(0).values.value(32), QStringLiteral("62701"));
    EXPECT_EQ(contact(0).values.value(35), QStringLiteral("+1 (217) 555-0101"));
    EXPECT_FALSE(writes().contains(QStringLiteral("Command 104")));
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
}

TEST_F(Writeback, FailingSlotsAreSkippedSilently)
{
    frmMain& w = start();
    txtField(w, 0)->setText(QStringLiteral("Ann B. Smith"));
    host.state().failing = {QStringLiteral("GetField 27"),
                            QStringLiteral("SetField 30=Springfield")};
    prompts.answers = {PromptAnswer::Yes};
    cmdUpdateACT(w)->click();
    EXPECT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(contact(0).values.value(26), QStringLiteral("Ann B. Smith"));
    EXPECT_TRUE(writes().contains(QStringLiteral("Command 104")));
    EXPECT_TRUE(mnuUndo(w)->isEnabled());
}

TEST_F(Writeback, UndoIsForgottenWhenTheContactOrTheServiceChanges)
{
    frmMain& w = start();
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    cmdUpdateACT(w)->click();
    ASSERT_TRUE(mnuUndo(w)->isEnabled());
    host.state().current = 1;
    Q_EMIT w.ActEvent1()->OnContactChange(QString());
    EXPECT_FALSE(mnuUndo(w)->isEnabled());

    cmdUpdateACT(w)->click();
    ASSERT_TRUE(mnuUndo(w)->isEnabled());
    chkServices(w, 1)->setChecked(true);
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
    host.state().calls.clear();
    w.mnuUndo_Click(); // even when called, it writes nothing
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(Writeback, NewContactWritesTheGrabbableSlotsInsideTheFreeze)
{
    frmMain& w = start();
    txtField(w, 0)->setText(QStringLiteral("Carol White"));
    const QStringList before = slotTexts();
    // The new contact has no phone of its own: the mask is the user's own record's, and
    // the phone takes the user's country code.
    cmdNewContact(w)->click();
    EXPECT_EQ(
        writes(),
        (QStringList{QStringLiteral("AddNewContact"), QStringLiteral("LockWindowUpdate 1"),
                     QStringLiteral("SetField 26=Carol White"),
                     QStringLiteral("SetField 27=12 Main Street"),
                     QStringLiteral("SetField 30=Springfield"), QStringLiteral("SetField 32=62701"),
                     QStringLiteral("SetField 35=(217) 555-0101"), QStringLiteral("Command 104"),
                     QStringLiteral("LockWindowUpdate 0")}));
    // The contact manager's lookup event during the filling did not reload the slots.
    EXPECT_EQ(slotTexts(), before);
    EXPECT_FALSE(w.isCreatingNewContact());
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(host.state().contacts.last().values.value(26), QStringLiteral("Carol White"));
    EXPECT_EQ(host.state().contacts.last().values.value(35), QStringLiteral("+1 (217) 555-0101"));
}

TEST_F(Writeback, NewContactErrorReleasesTheFreezeAndTheFlag)
{
    frmMain& w = start();
    host.state().failing.insert(QStringLiteral("SetField 30=Springfield"));
    cmdNewContact(w)->click();
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmMain: Sub cmdNewContact_Click - Line # ")));
    EXPECT_FALSE(host.state().windowLocked);
    EXPECT_FALSE(w.isCreatingNewContact());
    EXPECT_FALSE(writes().contains(QStringLiteral("Command 104")));
    EXPECT_EQ(host.state().contacts.last().values.value(27), QStringLiteral("12 Main Street"));
}

} // namespace
