// A CardDAV password in a real gnome-keyring on a private session bus, and the owner-only
// file where no secret store runs.
#include "contactbook/linked/secret_store.h"
#include "tests/integration/carddav/session_bus_peer.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

const QString password = QStringLiteral("Pa55-w0rd!\"'");

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
        ASSERT_TRUE(bus.started()) << qPrintable(bus.error());
    }

    QTemporaryDir folder;
    SessionBusPeer bus;
    QString key = cardDavSecretKey(QStringLiteral("https://dav.example.org/"), "anna");
};

int fileMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777)
                                                                     : -1;
}

} // namespace

TEST_F(SecretStoreTest, APasswordIsKeptInTheDesktopsKeyringAndNowhereElse)
{
    KeyringPeer keyring(folder.path() + "/data", "test keyring password");
    ASSERT_TRUE(keyring.started()) << qPrintable(keyring.error());

    const SecretAnswer kept = keepCardDavPassword(key, password, true);
    ASSERT_TRUE(kept.ok) << qPrintable(kept.error);
    EXPECT_FALSE(QFile::exists(secretFilePath()));

    const SecretAnswer read = readCardDavPassword(key);
    ASSERT_TRUE(read.ok) << qPrintable(read.error);
    EXPECT_EQ(read.secret, password);
    const SecretAnswer other =
        readCardDavPassword(cardDavSecretKey(QStringLiteral("https://dav.example.org/"), "brian"));
    EXPECT_FALSE(other.ok);
    EXPECT_FALSE(other.noStore);

    // The keyring keeps it encrypted.
    int files = 0;
    for (QDirIterator it(folder.path() + "/data/keyrings", QDir::Files); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << qPrintable(file.fileName());
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST_F(SecretStoreTest, ALockedOrVanishedKeyringIsNamedNotTakenForAMissingPassword)
{
    auto keyring = std::make_unique<KeyringPeer>(folder.path() + "/data", "test keyring password");
    ASSERT_TRUE(keyring->started()) << qPrintable(keyring->error());
    ASSERT_TRUE(keepCardDavPassword(key, password, false).ok);

    // Locked, as after a screen lock or a timeout of the desktop's keyring.
    QDBusMessage lock = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    lock.setArguments({QVariant::fromValue(QList<QDBusObjectPath>{
        QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/aliases/default"))})});
    const QDBusMessage locked = QDBusConnection::sessionBus().call(lock);
    ASSERT_EQ(locked.type(), QDBusMessage::ReplyMessage) << qPrintable(locked.errorMessage());
    const SecretAnswer whileLocked = readCardDavPassword(key);
    EXPECT_FALSE(whileLocked.ok);
    EXPECT_FALSE(whileLocked.missing);
    EXPECT_TRUE(whileLocked.error.contains(QStringLiteral("locked")))
        << qPrintable(whileLocked.error);
    EXPECT_TRUE(whileLocked.error.contains(QStringLiteral("unlock")))
        << qPrintable(whileLocked.error);

    // Gone: the daemon ended, and no password file was ever agreed to.
    keyring.reset();
    const SecretAnswer gone = readCardDavPassword(key);
    EXPECT_FALSE(gone.ok);
    EXPECT_FALSE(gone.missing);
    EXPECT_TRUE(gone.error.contains(QStringLiteral("No secret store runs")))
        << qPrintable(gone.error);
    EXPECT_TRUE(gone.error.contains(QStringLiteral("keyring"))) << qPrintable(gone.error);
}

TEST_F(SecretStoreTest, WithoutASecretStoreThePasswordGoesToAnOwnerOnlyFileOnlyWhenAgreed)
{
    // Nothing on this bus keeps secrets, and nothing can be started on it.
    const SecretAnswer asked = keepCardDavPassword(key, password, false);
    EXPECT_FALSE(asked.ok);
    EXPECT_TRUE(asked.noStore);
    EXPECT_FALSE(QFile::exists(secretFilePath()));
    EXPECT_TRUE(readCardDavPassword(key).error.contains("No secret store runs"));

    const mode_t previous = ::umask(0);
    const SecretAnswer kept = keepCardDavPassword(key, password, true);
    const QString second = cardDavSecretKey(QStringLiteral("http://127.0.0.1:5232/"), "brian");
    const SecretAnswer keptSecond = keepCardDavPassword(second, "other", true);
    ::umask(previous);
    ASSERT_TRUE(kept.ok) << qPrintable(kept.error);
    ASSERT_TRUE(keptSecond.ok) << qPrintable(keptSecond.error);
    EXPECT_EQ(fileMode(secretFilePath()), 0600);
    EXPECT_EQ(fileMode(QFileInfo(secretFilePath()).absolutePath()), 0700);
    EXPECT_EQ(readCardDavPassword(key).secret, password);
    EXPECT_EQ(readCardDavPassword(second).secret, "other");
}
