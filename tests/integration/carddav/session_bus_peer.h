#pragma once
// Peers for the secret-store tests: a private session bus of this test's own (no service
// is started on demand on it), made the process's session bus, and gnome-keyring-daemon
// on it with a login keyring unlocked by a test password.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SessionBusPeer {
public:
    SessionBusPeer();
    ~SessionBusPeer();
    bool started() const { return !m_address.isEmpty(); }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

class KeyringPeer {
public:
    // Starts the daemon with its keyrings in `dataHome`.
    KeyringPeer(const QString& dataHome, const QByteArray& password);
    ~KeyringPeer();
    bool started() const { return m_started; }
    QString error() const { return m_error; }

private:
    QProcess m_daemon;
    bool m_started = false;
    QString m_error;
};
