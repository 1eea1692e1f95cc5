// A writer killed in the middle of its transaction leaves the database whole: the
// transaction is either all there or not at all.
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/sqlite_integrity.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QThread>

namespace {

TEST(StoreKill, AKilledWriterLeavesTheDatabaseAsItWasBefore)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("contacts.dbf"));
    {
        auto store = ContactStore::create(path);
        store->addContacts(QStringLiteral("me"),
                           QList<FieldValues>(50, {{FieldId::Contact, QStringLiteral("Kept")}}));
    }
    QProcess writer;
    writer.start(QStringLiteral(CONTACTBOOK_STORE_WRITER), {path, QStringLiteral("400000")});
    ASSERT_TRUE(writer.waitForStarted(5000)) << "the writer could not be started";
    ASSERT_TRUE(writer.waitForReadyRead(20000));
    ASSERT_TRUE(writer.readAll().startsWith("writing"));
    QThread::msleep(400); // well into the transaction, far from its end
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(5000));
    ASSERT_FALSE(writer.readAll().contains("done")) << "the write ended before the kill";

    EXPECT_EQ(sqliteIntegrity(path), QStringLiteral("ok"));
    auto store = ContactStore::open(path);
    EXPECT_EQ(store->contactCount(), 50);
    EXPECT_TRUE(store->contactIds(QStringLiteral("Batch")).isEmpty());
    // And the database still takes writes.
    store->addContact({}, {{FieldId::Company, QStringLiteral("After")}});
    EXPECT_EQ(store->contactCount(), 51);
}

} // namespace
