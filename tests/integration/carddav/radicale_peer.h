#pragma once
// A real Radicale CardDAV server for the tests: on 127.0.0.1 at a free port, with a
// temporary storage folder and htpasswd users ("tester", password "secret"). It can be
// stopped in the middle of a test and started again on the same storage and port.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class RadicalePeer {
public:
    RadicalePeer();
    ~RadicalePeer();

    // Starts the server; false with error() when it does not answer.
    bool start();
    void stop();
    QString error() const { return m_error; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Where it keeps the collections (collection-root/<user>/...), to fill before a start.
    QString storageFolder() const { return m_folder.path() + QStringLiteral("/storage"); }

    static QString user() { return QStringLiteral("tester"); }
    static QString password() { return QStringLiteral("secret"); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
