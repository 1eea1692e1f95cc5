// The real program's --import and --export, as scripts use them: exit codes, messages on
// stderr, files the owner's alone.
#include "contactbook/store/contact_store.h"
#include "tests/support/file_mode.h"
#include "tests/support/full_disk.h"
#include "tests/support/sqlite_integrity.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QScopeGuard>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome contactbook(const QStringList& arguments, const FullDisk* disk = nullptr)
{
    QProcess process;
    if (disk)
        disk->prepare(process);
    process.start(QStringLiteral(CONTACTBOOK_EXECUTABLE), arguments);
    Outcome run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "contactbook did not finish: " << qPrintable(process.errorString());
        process.kill();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString fixture(const char* name)
{
    return QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/") + QLatin1String(name);
}

TEST(ContactBookVCardCommands, ImportThenExportWithPrivateFiles)
{
    const mode_t before = ::umask(0); // inherited by the program started here
    const auto restore = qScopeGuard([&] { ::umask(before); });
    TempFolder folder;
    const QString database = folder.file(QStringLiteral("new/book.dbf"));

    const Outcome imported =
        contactbook({QStringLiteral("--import"), fixture("google_30.vcf"), database});
    EXPECT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    EXPECT_TRUE(imported.out.contains(QStringLiteral("Imported 2 contacts")))
        << qPrintable(imported.out);
    EXPECT_EQ(fileMode(database), 0600);
    const Outcome more =
        contactbook({QStringLiteral("--import"), fixture("outlook_21.vcf"), database});
    EXPECT_EQ(more.exitCode, 0) << qPrintable(more.err);
    EXPECT_EQ(ContactStore::open(database)->contactCount(), 3);

    for (const char* version : {"3.0", "4.0"}) {
        const QString file = folder.file(QStringLiteral("out%1.vcf").arg(QLatin1String(version)));
        const Outcome exported =
            contactbook({QStringLiteral("--export"), database, file,
                         QStringLiteral("--vcard-version"), QLatin1String(version)});
        EXPECT_EQ(exported.exitCode, 0) << qPrintable(exported.err);
        EXPECT_EQ(fileMode(file), 0600);
        const QByteArray bytes = folder.read(QFileInfo(file).fileName());
        EXPECT_EQ(bytes.count("BEGIN:VCARD\r\n"), 3);
        EXPECT_TRUE(bytes.contains("VERSION:" + QByteArray(version) + "\r\n"));
        EXPECT_TRUE(bytes.contains("FN:Jürgen Müller\r\n"));
    }
}

TEST(ContactBookVCardCommands, SaysWhatWentWrongInItsExitCode)
{
    TempFolder folder;
    const QString database = folder.file(QStringLiteral("book.dbf"));
    const QString mixed =
        folder.write(QStringLiteral("mixed.vcf"),
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nthis is no property\r\nEND:VCARD\r\n");
    const Outcome skipped = contactbook({QStringLiteral("--import"), mixed, database});
    EXPECT_EQ(skipped.exitCode, 3);
    EXPECT_TRUE(skipped.err.contains(QStringLiteral("Line 7"))) << qPrintable(skipped.err);
    EXPECT_TRUE(skipped.out.contains(QStringLiteral("Imported 1 contact from ")))
        << qPrintable(skipped.out);

    const Outcome missing = contactbook(
        {QStringLiteral("--import"), folder.file(QStringLiteral("none.vcf")), database});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.vcf"))) << qPrintable(missing.err);
    EXPECT_EQ(ContactStore::open(database)->contactCount(), 1);

    const Outcome noDatabase =
        contactbook({QStringLiteral("--export"), folder.file(QStringLiteral("none.dbf")),
                     folder.file(QStringLiteral("out.vcf"))});
    EXPECT_EQ(noDatabase.exitCode, 1);
    EXPECT_TRUE(noDatabase.err.contains(QStringLiteral("does not exist")))
        << qPrintable(noDatabase.err);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("out.vcf"))));

    for (const QStringList& usage :
         {QStringList{QStringLiteral("--import"), mixed},
          QStringList{QStringLiteral("--export"), database, QStringLiteral("a.vcf"),
                      QStringLiteral("--vcard-version"), QStringLiteral("2.1")}}) {
        const Outcome wrong = contactbook(usage);
        EXPECT_EQ(wrong.exitCode, 2) << qPrintable(usage.join(u' '));
        EXPECT_FALSE(wrong.err.isEmpty());
    }
}

TEST(ContactBookVCardCommands, AFullDiskFailsWithItsReasonAndKeepsWhatWasThere)
{
    TempFolder folder;
    const QString database = folder.file(QStringLiteral("demo.dbf"));
    const QString cards = folder.file(QStringLiteral("all.vcf"));
    ASSERT_EQ(contactbook({QStringLiteral("--make-demo"), database, QStringLiteral("--contacts"),
                           QStringLiteral("5000")})
                  .exitCode,
              0);
    // This export gives every contact its UID, so the ones below write nothing else.
    ASSERT_EQ(contactbook({QStringLiteral("--export"), database, cards}).exitCode, 0);
    ASSERT_GT(QFileInfo(cards).size(), 128 * 1024);

    FullDisk disk(64 * 1024);
    ASSERT_TRUE(disk.isValid());
    SCOPED_TRACE(qPrintable(disk.how()));
    const QByteArray old = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Old\r\nEND:VCARD\r\n";
    const QString kept = disk.file(QStringLiteral("out.vcf"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    for (const QString& target : {kept, disk.file(QStringLiteral("new.vcf"))}) {
        const Outcome exported = contactbook({QStringLiteral("--export"), database, target}, &disk);
        EXPECT_EQ(exported.exitCode, 1) << qPrintable(exported.out);
        EXPECT_TRUE(disk.named(exported.err)) << qPrintable(exported.err);
        EXPECT_FALSE(exported.out.contains(QStringLiteral("Exported")));
    }
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(QDir(disk.file({})).entryList(QDir::Files), QStringList{"out.vcf"});

    // An import that fills the disk adds nothing and names the full disk (this many cards
    // fill SQLite's cache, so the disk fills in the middle of the transaction).
    FullDisk small(256 * 1024);
    ASSERT_TRUE(small.isValid());
    const QString full = small.file(QStringLiteral("book.dbf"));
    const Outcome first =
        contactbook({QStringLiteral("--import"), fixture("google_30.vcf"), full}, &small);
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    const Outcome imported = contactbook({QStringLiteral("--import"), cards, full}, &small);
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_TRUE(small.namedByDatabase(imported.err)) << qPrintable(imported.err);
    EXPECT_FALSE(imported.err.contains(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(ContactStore::open(full)->contactCount(), 2);
    EXPECT_EQ(sqliteIntegrity(full), "ok");
}

} // namespace
