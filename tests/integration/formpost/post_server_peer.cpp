#include "tests/integration/formpost/post_server_peer.h"

#include <QJsonDocument>
#include <QJsonObject>

PostServerPeer::PostServerPeer()
    : ScriptServer(QStringLiteral(TRESSALINE_TEST_PYTHON),
                   QStringLiteral(TRESSALINE_TEST_POST_SERVER))
{
}

QList<ReceivedPost> PostServerPeer::takePosts(int timeoutMs)
{
    QList<ReceivedPost> posts;
    // The first post is waited for; the rest are those already written.
    for (QByteArray line = readLine(timeoutMs); !line.isEmpty(); line = readLine(0)) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        // The server hands the body over as Latin-1 text: one character per byte.
        posts.append({record.value("path").toString(), record.value("contentType").toString(),
                      record.value("body").toString().toLatin1()});
    }
    return posts;
}
