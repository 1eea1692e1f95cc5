#pragma once
// A real contactbook for one test: started headless on the test's private session bus
// with a configuration folder of its own, on a demo database in a temporary folder.

#include "tests/support/temp_folder.h"

#include <QProcess>
#include <QString>

class ContactBookPeer {
public:
    ContactBookPeer();
    ~ContactBookPeer();

    // A demo database of `contacts` contacts in the test's folder; returns its path.
    QString makeDemo(const QString& name, int contacts);
    // Starts contactbook with `arguments` and waits until it serves its name on the bus.
    // False (with the reason in error()) when it cannot start or never appears.
    bool start(const QStringList& arguments);
    // Waits until the name is gone from the bus (after a close or a kill).
    bool waitUntilGone(int timeoutMs = 5000);
    void kill();
    void pause();
    void resume();

    QString error() const { return m_error; }
    QString output();
    QProcess& process() { return m_process; }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    QProcess m_process;
    QString m_error;
    QString m_output;
};

// True when a session bus is there (the test runs under dbus-run-session).
bool haveSessionBus();
// True when contactbook's name is owned on the session bus.
bool contactBookOnBus();
