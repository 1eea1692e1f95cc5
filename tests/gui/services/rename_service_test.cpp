// Renaming a service in the edit dialog, and the names and files that cannot be saved:
// the dialog then says so, stays open and leaves the presets folder as it was.
#include "tests/gui/services/service_editor_fixture.h"

#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"

#include <QDir>
#include <QLineEdit>
#include <unistd.h>

namespace {

// No test sets V3 or CountryFile, so finding them under the new file name shows that a rename
// keeps the rest of the service.
const QByteArray alpha = "[Settings]\r\nName=Alpha\r\nURL=http://a.test/?\r\nF3=30\r\nV3=city\r\n"
                         "CountryFile=c.txt\r\n";

class RenameService : public ServiceEditorTest {
protected:
    void SetUp() override
    {
        // The base creates the database that fields() dereferences, so it has to run before
        // editAlpha() builds a dialog.
        ServiceEditorTest::SetUp();
        writeService(QStringLiteral("Alpha.isf"), alpha);
    }
    // Loads the dialog without showing it, and the tests call cmdOK_Click() directly. The fixture
    // owns the dialog, so the reference holds until the next call or the end of the test.
    frmEdit& editAlpha()
    {
        dialog = std::make_unique<frmEdit>(fields(), paths(), QStringLiteral("Alpha"));
        dialog->Form_Load();
        return *dialog;
    }
    // What is in the presets folder, file by file.
    QMap<QString, QByteArray> folderContents() const
    {
        QMap<QString, QByteArray> contents;
        const QDir presets(home.file(QStringLiteral("Presets")));
        // Hidden entries and folders are listed too, so a leftover draft under a dot name would
        // show here. presetFiles() lists neither.
        for (const QString& name :
             presets.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
            contents.insert(name, readService(name));
        return contents;
    }
    // Declared in the derived class, so it is destroyed before the base's database, prompts and
    // home folder.
    std::unique_ptr<frmEdit> dialog;
};

TEST_F(RenameService, NewNameMovesTheServiceToItsNewFile)
{
    frmEdit& d = editAlpha();
    // The dot is replaced in both places: "Beta.x" gives the file Beta~x.isf and the key
    // Name=Beta~x.
    d.txtName->setText(QStringLiteral("Beta.x"));
    d.cmdOK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.prompts.isEmpty());
    // The whole list is compared, so an Alpha.isf left beside the new file fails here.
    EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("Beta~x.isf")});
    EXPECT_EQ(key(QStringLiteral("Beta~x.isf"), QStringLiteral("Name")), QStringLiteral("Beta~x"));
    EXPECT_EQ(key(QStringLiteral("Beta~x.isf"), QStringLiteral("V3")), QStringLiteral("city"));
    EXPECT_EQ(key(QStringLiteral("Beta~x.isf"), QStringLiteral("CountryFile")),
              QStringLiteral("c.txt"));
    EXPECT_EQ(d.sFileName, home.file(QStringLiteral("Presets/Beta~x.isf")));
}

TEST_F(RenameService, ACaseOnlyRenameKeepsTheService)
{
    frmEdit& d = editAlpha();
    d.txtName->setText(QStringLiteral("ALPHA"));
    d.cmdOK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // Fails if Alpha.isf stays as a second service, and also if removing the old spelling takes
    // the new file with it.
    EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("ALPHA.isf")});
    EXPECT_EQ(key(QStringLiteral("ALPHA.isf"), QStringLiteral("Name")), QStringLiteral("ALPHA"));
    EXPECT_EQ(key(QStringLiteral("ALPHA.isf"), QStringLiteral("URL")),
              QStringLiteral("http://a.test/?"));
}

TEST_F(RenameService, OldAndNewNamesOfOneFileKeepItUnderTheNewName)
{
    // On a file system that ignores case both spellings name one file; a second link
    // to the same file stands for that here.
    ASSERT_EQ(::link(QFile::encodeName(home.file(QStringLiteral("Presets/Alpha.isf"))).constData(),
                     QFile::encodeName(home.file(QStringLiteral("Presets/ALPHA.isf"))).constData()),
              0);
    frmEdit& d = editAlpha();
    d.txtName->setText(QStringLiteral("ALPHA"));
    // Both links start with the same bytes. The changed URL proves that ALPHA.isf holds the saved
    // text and is not just the old file still there.
    d.txtURL->setText(QStringLiteral("http://b.test/?"));
    d.cmdOK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("ALPHA.isf")});
    EXPECT_EQ(key(QStringLiteral("ALPHA.isf"), QStringLiteral("URL")),
              QStringLiteral("http://b.test/?"));
    EXPECT_EQ(key(QStringLiteral("ALPHA.isf"), QStringLiteral("V3")), QStringLiteral("city"));
}

TEST_F(RenameService, NamesThatCannotBeFileNamesAreRefused)
{
    // An empty name, path separators, a colon, a parent folder, a control character and a path
    // that leads out of the presets folder. The escape \x01 ends before y, which is no hexadecimal
    // digit.
    const QString names[] = {QString(),
                             QStringLiteral("a/b"),
                             QStringLiteral("a\\b"),
                             QStringLiteral("c:d"),
                             QStringLiteral(".."),
                             QStringLiteral("x\x01y"),
                             QStringLiteral("../Alpha")};
    // Taken before either dialog exists, so a file written while one loads would count as a change
    // too.
    const auto before = folderContents();
    frmEdit& edit = editAlpha();
    frmNew create(fields(), paths());
    create.Form_Load();
    for (const QString& name : names) {
        // Both dialogs are reused for all seven names, so each must still work after a refusal.
        // The list type is spelled out because the two pointers have different types.
        for (ServiceForm* d : std::initializer_list<ServiceForm*>{&edit, &create}) {
            SCOPED_TRACE((d->objectName() + u' ' + name).toStdString());
            d->txtName->setText(name);
            d->cmdOK_Click();
            EXPECT_NE(d->result(), QDialog::Accepted);
            // Stops the test here if there is no message, since the next check reads the first
            // one.
            ASSERT_EQ(prompts.prompts.size(), 1);
            EXPECT_TRUE(prompts.prompts[0].text.contains(
                QStringLiteral("cannot be used as a service name")))
                << prompts.prompts[0].text.toStdString();
            // Each round expects exactly one message, so the count has to start again from zero.
            prompts.prompts.clear();
            EXPECT_EQ(folderContents(), before);
        }
    }
    EXPECT_EQ(edit.sFileName, home.file(QStringLiteral("Presets/Alpha.isf")));
}

TEST_F(RenameService, AFileThatCannotBeCreatedIsReportedAndNothingChanges)
{
    // A folder where the new file should go: the file cannot be put there.
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Presets/Beta.isf"))));
    // Taken after the folder is made, so Beta.isf is itself one of the entries that must remain.
    const auto before = folderContents();
    // Round 0 tries the new-service dialog and round 1 the edit dialog, each freshly made.
    for (int dialogKind = 0; dialogKind < 2; ++dialogKind) {
        std::unique_ptr<ServiceForm> d;
        if (dialogKind == 0) {
            d = std::make_unique<frmNew>(fields(), paths());
            static_cast<frmNew&>(*d).Form_Load();
        } else {
            d = std::make_unique<frmEdit>(fields(), paths(), QStringLiteral("Alpha"));
            static_cast<frmEdit&>(*d).Form_Load();
        }
        SCOPED_TRACE(d->objectName().toStdString());
        d->txtName->setText(QStringLiteral("Beta"));
        d->cmdOK_Click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(prompts.prompts.size(), 1);
        EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("could not be written")));
        prompts.prompts.clear();
        EXPECT_EQ(folderContents(), before); // no draft left behind either
    }
}

TEST_F(RenameService, AServiceThatCannotBeCopiedIsReported)
{
    frmEdit& d = editAlpha();
    // Removed only after the dialog has loaded, so the failure comes when OK needs the old file.
    QFile::remove(home.file(QStringLiteral("Presets/Alpha.isf")));
    d.txtName->setText(QStringLiteral("Beta"));
    d.cmdOK_Click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("could not be read")));
    // No Beta.isf may be left from the failed copy. The hidden .keep is not listed.
    EXPECT_TRUE(presetFiles().isEmpty());
    EXPECT_EQ(d.sFileName, home.file(QStringLiteral("Presets/Alpha.isf")));
}

} // namespace
