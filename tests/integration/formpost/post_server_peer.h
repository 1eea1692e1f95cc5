#pragma once
// The recording HTTP server of the tests (form_post_server.py), started on 127.0.0.1 at
// a free port and stopped at the end; a server that does not come up is an error.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

// One POST as the server received it.
struct ReceivedPost {
    QString path;
    QString contentType;
    QByteArray body; // the bytes as sent
};

class PostServerPeer {
public:
    PostServerPeer();
    ~PostServerPeer();
    PostServerPeer(const PostServerPeer&) = delete;
    PostServerPeer& operator=(const PostServerPeer&) = delete;

    bool started() const { return m_port != 0; }
    // Why the server did not start, with what it wrote.
    QString error() const { return m_error; }
    // "127.0.0.1:<port>": host and port, the form of an address without scheme.
    QString address() const;

    // The posts received so far, waiting up to `timeoutMs` for the first one.
    QList<ReceivedPost> takePosts(int timeoutMs);
    // What the server wrote on its error output.
    QString errors();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_pending;
};
