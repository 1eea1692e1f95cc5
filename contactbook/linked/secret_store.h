#pragma once
// Where a CardDAV password is kept: the desktop's secret store (QtKeychain), and only
// where none runs and the user agreed, a file readable by the owner alone. A password is
// never logged or shown.

#include <QString>

struct SecretAnswer {
    bool ok = false;      // read or written
    bool noStore = false; // no secret store runs on this desktop
    bool missing = false; // the store (or file) answered that it keeps no such password
    QString secret;       // what was read
    QString error;        // why not, in words
};

// The desktop's secret store.
SecretAnswer readKeychainSecret(const QString& key);
SecretAnswer writeKeychainSecret(const QString& key, const QString& secret);

// The owner-only file (~/.config/contactbook/carddav-passwords, 0600).
QString secretFilePath();
SecretAnswer readSecretFile(const QString& path, const QString& key);
SecretAnswer writeSecretFile(const QString& path, const QString& key, const QString& secret);

// The key a link's password is kept under.
QString cardDavSecretKey(const QString& server, const QString& user);

// A link's password: from the secret store, else from the file where one was kept.
SecretAnswer readCardDavPassword(const QString& key);
// Keeps a link's password in the secret store; where none runs, in the file only when
// `fileAgreed`, else answers noStore so the caller can ask the user.
SecretAnswer keepCardDavPassword(const QString& key, const QString& password, bool fileAgreed);
