#pragma once
// A real Xandikos CardDAV server for the tests: on 127.0.0.1 at a free port, serving a
// temporary folder with its default address book (/user/contacts/addressbook/). Xandikos
// checks no password; it leaves that to a proxy in front of it.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class XandikosPeer {
public:
    XandikosPeer();
    ~XandikosPeer();

    // Starts the server; false with error() when it does not answer.
    bool start();
    QString error() const { return m_error; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    static QString bookPath() { return QStringLiteral("/user/contacts/addressbook/"); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
