#pragma once
// The recording HTTP server of the tests (form_post_server.py), started on 127.0.0.1 at
// a free port and stopped at the end; a server that does not come up is an error.

#include "tests/support/script_server.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One POST as the server received it.
struct ReceivedPost {
    QString path;
    QString contentType;
    QByteArray body; // the bytes as sent
};

class PostServerPeer final : public ScriptServer {
public:
    PostServerPeer();

    // The posts received so far, waiting up to `timeoutMs` for the first one.
    QList<ReceivedPost> takePosts(int timeoutMs);
};
