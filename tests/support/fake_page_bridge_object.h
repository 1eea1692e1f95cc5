/*
 * Answers the two bridge slots from scripted replies and counts the calls. A slot runs in the
 * serving thread, takes a copy of its reply under the lock, then returns the JSON, sends an error
 * or leaves the caller waiting.
 */
#pragma once
// The D-Bus object of FakePageBridge, in the bridge's interface. Lives in the double's
// serving thread; the test thread sets its replies and reads its counts under its lock.

#include "tests/support/fake_page_bridge.h"

#include <array>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QMutex>
#include <QObject>

class PageBridgeObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.PageBridge1")
    Q_PROPERTY(QString Browser READ browser)
    Q_PROPERTY(uint BrowserPid READ browserPid)
public:
    // The values index both arrays below, so a further method needs larger arrays too.
    enum class Method { Selection, Page };

    PageBridgeObject(QString browser, uint pid) : m_browser(std::move(browser)), m_pid(pid) {}

    QString browser() const { return m_browser; }
    uint browserPid() const { return m_pid; }

    // Replaces the reply for later calls; a call that has already copied its reply keeps the old
    // one.
    void setReply(Method method, const BridgeReply& reply)
    {
        const QMutexLocker lock(&m_lock);
        m_replies[int(method)] = reply;
    }
    int calls(Method method) const
    {
        const QMutexLocker lock(&m_lock);
        return m_calls[int(method)];
    }

    QString bus; // the name of the connection it serves on

public slots:
    QString Selection() { return answer(Method::Selection); }
    QString Page() { return answer(Method::Page); }

private:
    QString answer(Method method)
    {
        BridgeReply reply;
        {
            const QMutexLocker lock(&m_lock);
            // Counted before the kind is looked at, so errors and silences count as well.
            ++m_calls[int(method)];
            reply = m_replies[int(method)];
        }
        if (reply.kind == BridgeReply::Kind::Json)
            return reply.text;
        // Tells Qt D-Bus not to send the slot's return value; without it the empty string below
        // would go out as a normal answer.
        setDelayedReply(true);
        if (reply.kind == BridgeReply::Kind::Error)
            connection().send(message().createErrorReply(reply.errorName, reply.text));
        else
            m_unanswered.append(message()); // kept, never answered
        return QString();
    }

    // Constant after construction, so the property getters need no lock.
    const QString m_browser;
    const uint m_pid;
    mutable QMutex m_lock;
    // Until a test scripts a reply, a call gets the NoAnswer error.
    std::array<BridgeReply, 2> m_replies{
        BridgeReply::error(QStringLiteral("NoAnswer"), QStringLiteral("unset")),
        BridgeReply::error(QStringLiteral("NoAnswer"), QStringLiteral("unset"))};
    std::array<int, 2> m_calls{};
    QList<QDBusMessage> m_unanswered;
};
