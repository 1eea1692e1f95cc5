// Database files contactbook cannot use are refused with a clear message and left as
// they were; the last database is reopened; writers in two programs never corrupt it.
#include "contactbook/store/field_catalogue.h"
#include "platform/app_error.h"
#include "tests/integration/contactbook/linked_fixture.h"
#include "tests/support/sqlite_integrity.h"

#include <atomic>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>
#include <thread>

namespace {

bool outputSays(ContactBookPeer& peer, const QString& text)
{
    return QTest::qWaitFor([&] { return peer.output().contains(text, Qt::CaseInsensitive); },
                           30000);
}

void expectNoDatabase()
{
    auto events = contactManager().createEventControl();
    EXPECT_FALSE(events->IsDatabaseOpen());
    EXPECT_LT(events->AttachEvents(0), 1);
    EXPECT_EQ(contactManager().createApplication()->GetOpenDBName(), QString());
}

TEST(DatabaseFiles, AFileThatIsNotSqliteIsRefusedAndKept)
{
    ContactBookPeer peer;
    const QByteArray bytes = "Name,Phone\r\nPat Lee,+1 555-123-4567\r\n";
    const QString path = peer.folder().write(QStringLiteral("export.dbf"), bytes);
    ASSERT_TRUE(peer.start({path})) << qPrintable(peer.error());
    EXPECT_TRUE(outputSays(peer, QStringLiteral("not a contactbook database")))
        << qPrintable(peer.output());
    expectNoDatabase();
    EXPECT_EQ(peer.folder().read(QStringLiteral("export.dbf")), bytes);
}

TEST(DatabaseFiles, AReadOnlyDatabaseIsRefusedAndKept)
{
    ContactBookPeer peer;
    const QString path = peer.makeDemo(QStringLiteral("demo.dbf"), 10);
    const QByteArray bytes = peer.folder().read(QStringLiteral("demo.dbf"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(peer.start({path})) << qPrintable(peer.error());
    EXPECT_TRUE(outputSays(peer, QStringLiteral("read-only"))) << qPrintable(peer.output());
    expectNoDatabase();
    EXPECT_EQ(peer.folder().read(QStringLiteral("demo.dbf")), bytes);
}

TEST(DatabaseFiles, ADatabaseLockedByAnotherProgramIsRefusedAndKept)
{
    ContactBookPeer peer;
    const QString path = peer.makeDemo(QStringLiteral("demo.dbf"), 10);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE setting SET value = value;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(peer.start({path})) << qPrintable(peer.error());
    EXPECT_TRUE(outputSays(peer, QStringLiteral("locked by another program")))
        << qPrintable(peer.output());
    expectNoDatabase();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(ContactStore::open(path)->contactCount(), 10);
}

TEST(DatabaseFiles, TheLastDatabaseIsReopenedWhenNoneIsNamed)
{
    ContactBookPeer peer;
    const QString path = peer.makeDemo(QStringLiteral("demo.dbf"), 10);
    ASSERT_TRUE(peer.start({path})) << qPrintable(peer.error());
    contactManager().createApplication()->Command(150);
    ASSERT_TRUE(peer.process().waitForFinished(5000));
    ASSERT_TRUE(peer.waitUntilGone());
    ASSERT_TRUE(peer.start({})) << qPrintable(peer.error());
    EXPECT_EQ(contactManager().createApplication()->GetOpenDBName(), path);
}

TEST_F(LinkedTest, WritesFromAnotherProgramAndOverTheBusNeverCorruptTheDatabase)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    const qint64 onScreen = view->GetCurrentID().toLongLong();
    const qint64 other = store->contactIds().at(30);
    std::atomic<bool> stop = false;
    std::atomic<int> otherWrites = 0;
    std::atomic<int> otherContactWrites = 0;
    std::thread writer([&] {
        // A program of its own kind: its own connection, writing another contact and
        // the same one, as fast as it can.
        auto mine = ContactStore::open(database);
        for (int i = 0; !stop; ++i) {
            try {
                mine->setValue(i % 2 ? other : onScreen, FieldId::Address2,
                               QStringLiteral("Floor %1").arg(i), QStringLiteral("other"));
                ++otherWrites;
                if (i % 2)
                    ++otherContactWrites;
            } catch (const std::exception&) {
                // A write that waited too long for the lock is refused whole.
            }
        }
    });
    // The other program stops on every way out, also when a check below fails.
    const auto stopWriter = qScopeGuard([&] {
        stop = true;
        if (writer.joinable())
            writer.join();
    });
    QString last;
    int accepted = 0;
    // At least 300 writes over the bus, and on until the other program got some of its
    // own through (a loaded machine may give it no turn in the first 300).
    for (int i = 0; i < 300 || (otherContactWrites < 3 && i < 20000); ++i) {
        const QString value = QStringLiteral("Suite %1").arg(i);
        try {
            view->SetField(FieldId::Address3, value);
            last = value;
            ++accepted;
        } catch (const AppError& error) {
            // Likewise a write over the bus that waited too long for the lock.
            ASSERT_TRUE(error.description().contains(QStringLiteral("locked by another program")))
                << qPrintable(error.description());
        }
    }
    stop = true;
    writer.join();
    EXPECT_GT(otherWrites.load(), 0);
    ASSERT_GT(accepted, 0);

    EXPECT_EQ(view->GetField(FieldId::Address3), last);
    EXPECT_EQ(store->value(onScreen, FieldId::Address3), last);
    EXPECT_TRUE(store->value(other, FieldId::Address2).startsWith(QStringLiteral("Floor ")));
    EXPECT_EQ(store->contactCount(), 50);
    EXPECT_EQ(sqliteIntegrity(database), QStringLiteral("ok"));
}

} // namespace
