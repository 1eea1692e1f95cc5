#include "contactbook/linked/secret_store.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/private_files.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const QString serviceName = QStringLiteral("contactbook");

// Whether a secret store runs (or can be started) on the session bus. QtKeychain tells a
// missing store apart from a refusing one only on some desktops, so this asks the bus.
bool secretStoreRuns()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QStringList names{QStringLiteral("org.freedesktop.secrets"),
                            QStringLiteral("org.kde.kwalletd5"),
                            QStringLiteral("org.kde.kwalletd")};
    const QDBusReply<QStringList> activatable =
        bus.interface()->call(QStringLiteral("ListActivatableNames"));
    for (const QString& name : names)
        if (bus.interface()->isServiceRegistered(name) ||
            (activatable.isValid() && activatable.value().contains(name)))
            return true;
    return false;
}

// Whether the Secret Service's default collection (the login keyring) is locked.
bool defaultKeyringLocked()
{
    QDBusInterface collection(QStringLiteral("org.freedesktop.secrets"),
                              QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                              QStringLiteral("org.freedesktop.Secret.Collection"),
                              QDBusConnection::sessionBus());
    return collection.isValid() && collection.property("Locked").toBool();
}

SecretAnswer noSecretStore()
{
    SecretAnswer answer;
    answer.noStore = true;
    answer.error = QStringLiteral("No secret store runs on this desktop.");
    return answer;
}

SecretAnswer finish(QKeychain::Job& job)
{
    if (!secretStoreRuns())
        return noSecretStore();
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    SecretAnswer answer;
    answer.ok = job.error() == QKeychain::NoError;
    answer.noStore = job.error() == QKeychain::NoBackendAvailable;
    if (answer.ok)
        return answer;
    if (job.error() != QKeychain::EntryNotFound) {
        answer.error = QStringLiteral("The secret store refused: %1").arg(job.errorString());
    } else if (defaultKeyringLocked()) {
        // A locked keyring hides its passwords: the answer is "not found" all the same.
        answer.error = QStringLiteral("The desktop's keyring is locked, so the password cannot "
                                      "be read. Unlock it (log in to the desktop again, or "
                                      "unlock it in the desktop's password manager), then try "
                                      "again.");
    } else {
        answer.missing = true;
        answer.error = QStringLiteral("No password is kept for this link.");
    }
    return answer;
}

QJsonObject readSecrets(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

SecretAnswer readKeychainSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    SecretAnswer answer = finish(job);
    if (answer.ok)
        answer.secret = job.textData();
    return answer;
}

SecretAnswer writeKeychainSecret(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    return finish(job);
}

QString secretFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/contactbook/carddav-passwords");
}

SecretAnswer readSecretFile(const QString& path, const QString& key)
{
    const QJsonObject secrets = readSecrets(path);
    SecretAnswer answer;
    answer.ok = secrets.contains(key);
    answer.missing = !answer.ok;
    if (answer.ok)
        answer.secret = secrets.value(key).toString();
    else
        answer.error = QStringLiteral("No password is kept for this link.");
    return answer;
}

SecretAnswer writeSecretFile(const QString& path, const QString& key, const QString& secret)
{
    SecretAnswer answer;
    try {
        makePrivateFolders(QFileInfo(path).absolutePath());
    } catch (const std::exception&) {
        answer.error = QStringLiteral("The folder of %1 cannot be made.").arg(path);
        return answer;
    }
    QJsonObject secrets = readSecrets(path);
    secrets.insert(key, secret);
    try {
        savePrivateFile(path, QJsonDocument(secrets).toJson());
        answer.ok = true;
    } catch (const BookError& error) {
        answer.error = error.message();
    }
    return answer;
}

QString cardDavSecretKey(const QString& server, const QString& user)
{
    return QStringLiteral("carddav:%1@%2").arg(user, server);
}

SecretAnswer readCardDavPassword(const QString& key)
{
    SecretAnswer answer = readKeychainSecret(key);
    if (!answer.noStore)
        return answer;
    answer = readSecretFile(secretFilePath(), key);
    if (answer.missing) {
        // The keyring that keeps it may have gone (ended, or never started this session).
        answer.missing = false;
        answer.error = QStringLiteral("No secret store runs on this desktop, and contactbook's "
                                      "password file holds none for this link. If the password "
                                      "was kept in the desktop's keyring, start the keyring (log "
                                      "in to the desktop again) and try again; else link the "
                                      "database again to enter it.");
    }
    return answer;
}

SecretAnswer keepCardDavPassword(const QString& key, const QString& password, bool fileAgreed)
{
    SecretAnswer answer = writeKeychainSecret(key, password);
    if (!answer.noStore || !fileAgreed)
        return answer;
    return writeSecretFile(secretFilePath(), key, password);
}
