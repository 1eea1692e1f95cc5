// What contactbook creates is the owner's alone whatever the umask: databases with their
// journal files, the command store, the demo, and the folders made for them.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/store/aux_command_store.h"
#include "contactbook/store/book_error.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/file_mode.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A umask that would let everyone read and write, for one test.
class PermissiveUmask : public ::testing::Test {
protected:
    void SetUp() override { m_before = ::umask(0); }
    void TearDown() override { ::umask(m_before); }

    TempFolder folder;

private:
    mode_t m_before = 022;
};

TEST_F(PermissiveUmask, ADatabaseAndItsJournalFilesAreTheOwnersAlone)
{
    const QString path = folder.file(QStringLiteral("new/nested/contacts.dbf"));
    auto store = ContactStore::create(path);
    store->addContact({}, {{FieldId::Contact, QStringLiteral("Kim")}});
    // Open and written: the write-ahead log and the shared memory are there.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(fileMode(path + QLatin1String(suffix)), 0600) << suffix;
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("new/nested"))), 0700);
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("new"))), 0700);
}

TEST_F(PermissiveUmask, FoldersThatExistAndFilesThatExistAreLeftAsTheyAre)
{
    const QString shared = folder.file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    ContactStore::create(shared + QStringLiteral("/a.dbf"));
    EXPECT_EQ(fileMode(shared), 0755);

    const QString existing = folder.write(QStringLiteral("shared/b.dbf"), "x");
    ::chmod(QFile::encodeName(existing).constData(), 0644);
    EXPECT_THROW(ContactStore::create(existing), BookError);
    EXPECT_EQ(fileMode(existing), 0644);
    EXPECT_EQ(folder.read(QStringLiteral("shared/b.dbf")), QByteArray("x"));
    // A link is never followed to make a file elsewhere.
    const QString target = folder.file(QStringLiteral("elsewhere.dbf"));
    ASSERT_TRUE(QFile::link(target, folder.file(QStringLiteral("shared/link.dbf"))));
    EXPECT_THROW(ContactStore::create(folder.file(QStringLiteral("shared/link.dbf"))), BookError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PermissiveUmask, TheCommandStoreAndTheDemoAreTheOwnersAlone)
{
    const QString commands = folder.file(QStringLiteral("config/contactbook/auxcommands.sqlite"));
    {
        AuxCommandStore store(commands);
        store.all();
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(fileMode(commands + QLatin1String(suffix)), 0600) << suffix;
    }
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("config/contactbook"))), 0700);
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("config"))), 0700);
    AuxCommandStore(commands).all(); // opened again, as every start does
    EXPECT_EQ(fileMode(commands), 0600);

    const QString demo = folder.file(QStringLiteral("share/contactbook/demo.dbf"));
    makeDemoDatabase(demo, 5);
    EXPECT_EQ(fileMode(demo), 0600);
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("share/contactbook"))), 0700);
}

TEST_F(PermissiveUmask, AStrictUmaskStillLeavesTheOwnerReadingAndWriting)
{
    ::umask(0277);
    const QString path = folder.file(QStringLiteral("strict/contacts.dbf"));
    auto store = ContactStore::create(path);
    store->addContact({}, {});
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("strict"))), 0700);
}

} // namespace
