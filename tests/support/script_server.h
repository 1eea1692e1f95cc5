#pragma once
// A server script of the tests (python3), started on 127.0.0.1 at a free port that it
// names on its first output line ("PORT <n>"), and ended by closing its input when the
// object goes; a server that does not come up is an error for the test to fail on.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ScriptServer {
public:
    // Runs `script` with `arguments` under `python`; waits until it names its port.
    ScriptServer(const QString& python, const QString& script, const QStringList& arguments = {});
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    bool started() const { return m_port != 0; }
    // Why the server did not start, with what it wrote.
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    // "127.0.0.1:<port>": host and port, the form of an address without scheme.
    QString address() const;
    // The server's next output line without its line break; empty when none comes
    // within `timeoutMs`.
    QByteArray readLine(int timeoutMs);
    // What the server wrote on its error output.
    QString errors();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_pending;
};
