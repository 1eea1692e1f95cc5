#pragma once
// The host between one browser's extension and the session bus: it asks the extension over
// native messaging for each call of Selection() or Page() and replies with its checked
// answer, or with an error when the answer breaks the bounds or does not come in time.

#include "bridge/answer_bounds.h"
#include "bridge/native_framing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

class PageBridgeHost : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.PageBridge1")
    Q_PROPERTY(QString Browser READ browser)
    Q_PROPERTY(uint BrowserPid READ browserPid)

public:
    // Reads the extension from `input` and writes to `output` (file descriptors). It takes
    // its bus name once the extension said hello.
    PageBridgeHost(QString browser, uint browserPid, int input, int output,
                   QDBusConnection bus = QDBusConnection::sessionBus());
    ~PageBridgeHost() override;

    QString browser() const { return m_browser; }
    uint browserPid() const { return m_browserPid; }
    QString serviceName() const;

    // How long the extension is given to answer.
    static constexpr int AnswerTimeoutMs = 1500;

public slots:
    QString Selection(const QDBusMessage& call);
    QString Page(const QDBusMessage& call);

signals:
    // The browser closed the host's input: the host has left the bus.
    void finished();

private:
    struct Pending {
        QDBusMessage call;
        Ask ask;
    };

    void ask(const QDBusMessage& call, Ask what);
    void readInput();
    void take(const NativeMessage& message);
    void reply(qint64 id, const CheckedAnswer& answer);
    void refuseAll(const QString& why);
    void leaveBus();

    QString m_browser;
    uint m_browserPid;
    int m_output;
    QDBusConnection m_bus;
    QSocketNotifier m_input;
    NativeFrameReader m_reader;
    bool m_onBus = false;
    qint64 m_nextId = 1;
    QHash<qint64, Pending> m_pending;
};
