/*
 * Carries each bus call to the extension as a numbered question and matches the answer back by
 * that number. ask() files the call in m_pending and writes the question; readInput() feeds what
 * comes back through the frame reader to take(), which checks an answer and has reply() send it.
 * An entry leaves m_pending when its call is answered, whether by an answer, a failed write, the
 * timeout or refuseAll(), so that a call gets one reply. The event loop has to run for answers and
 * timeouts to be handled.
 */
#include "bridge/page_bridge_host.h"

#include "bridge/page_bridge_bus.h"

#include <cerrno>
#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <unistd.h>

namespace {

// A pipe may take only part of the bytes, so the loop goes on from where the last write ended. On
// false, part of a frame may already be out.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

PageBridgeHost::PageBridgeHost(QString browser, uint browserPid, int input, int output,
                               QDBusConnection bus)
    : m_browser(std::move(browser)), m_browserPid(browserPid), m_output(output),
      m_bus(std::move(bus)), m_input(input, QSocketNotifier::Read)
{
    connect(&m_input, &QSocketNotifier::activated, this, &PageBridgeHost::readInput);
}

PageBridgeHost::~PageBridgeHost()
{
    leaveBus();
}

QString PageBridgeHost::serviceName() const
{
    // Process 4321 gives org.tressaline.PageBridge.b4321; the letter is needed because an element
    // of a well-known bus name may not begin with a digit.
    return QLatin1String(PageBridgeServicePrefix) + QLatin1Char('b') +
           QString::number(m_browserPid);
}

QString PageBridgeHost::Selection(const QDBusMessage& call)
{
    ask(call, Ask::Selection);
    // Not sent to the caller: ask() has marked the call for a delayed reply, which goes out
    // through m_bus.
    return {};
}

QString PageBridgeHost::Page(const QDBusMessage& call)
{
    ask(call, Ask::Page);
    return {};
}

void PageBridgeHost::ask(const QDBusMessage& call, Ask what)
{
    call.setDelayedReply(true);
    const qint64 id = m_nextId++;
    m_pending.insert(id, {call, what});
    const QJsonObject question{{"id", id}, {"ask", what == Ask::Selection ? "selection" : "page"}};
    if (!writeAll(m_output, nativeFrame(QJsonDocument(question).toJson(QJsonDocument::Compact)))) {
        m_pending.remove(id);
        m_bus.send(call.createErrorReply(QLatin1String(PageBridgeErrorNoAnswer),
                                         QStringLiteral("the browser does not listen")));
        return;
    }
    // The timer holds the id, not an iterator, because the hash may change before it fires. Ids
    // are not reused, so the timer of an answered question finds no entry and does nothing.
    QTimer::singleShot(AnswerTimeoutMs, this, [this, id] {
        const auto pending = m_pending.find(id);
        if (pending == m_pending.end())
            return;
        m_bus.send(pending->call.createErrorReply(QLatin1String(PageBridgeErrorNoAnswer),
                                                  QStringLiteral("the extension did not answer")));
        m_pending.erase(pending);
    });
}

void PageBridgeHost::readInput()
{
    char chunk[65536];
    const ssize_t n = ::read(int(m_input.socket()), chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        // At the end of input the descriptor stays readable, so the notifier would fire again and
        // again if left on.
        m_input.setEnabled(false);
        refuseAll(QStringLiteral("the browser closed the bridge"));
        leaveBus();
        emit finished();
        return;
    }
    for (const NativeMessage& message : m_reader.feed(QByteArray(chunk, n)))
        take(message);
}

void PageBridgeHost::take(const NativeMessage& message)
{
    // An answer that cannot be read cannot be told apart from the others: every question
    // still open is refused, rather than left to wait for nothing.
    if (message.oversized) {
        refuseAll(QStringLiteral("an answer longer than 1 MiB"));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refuseAll(QStringLiteral("an answer that is not a JSON object"));
        return;
    }
    const QJsonObject object = document.object();
    // A missing `hello` reads as 0 and falls through to the answers. A repeated one changes
    // nothing while the name is held, and tries for it again when it is not.
    if (object.value("hello").toInt() == 1) {
        if (!m_onBus) {
            m_bus.registerObject(QLatin1String(PageBridgePath), this,
                                 QDBusConnection::ExportAllSlots |
                                     QDBusConnection::ExportAllProperties);
            // A host that the extension started anew takes the name from the one before.
            const auto registered = m_bus.interface()->registerService(
                serviceName(), QDBusConnectionInterface::ReplaceExistingService,
                QDBusConnectionInterface::AllowReplacement);
            // A valid reply only means that the bus responded; it may still say that the name was
            // not obtained.
            m_onBus = registered.isValid() &&
                      registered.value() == QDBusConnectionInterface::ServiceRegistered;
            if (!m_onBus)
                qWarning("page bridge: cannot own %s", qPrintable(serviceName()));
        }
        return;
    }
    const QJsonValue id = object.value("id");
    // Ids go out as whole numbers, so 2.5 or the text "3" cannot name a question.
    if (!id.isDouble() || id.toDouble() != double(id.toInteger())) {
        refuseAll(QStringLiteral("an answer without its id"));
        return;
    }
    const auto pending = m_pending.constFind(id.toInteger());
    if (pending == m_pending.constEnd())
        return; // too late: its caller has had its error
    reply(id.toInteger(), checkAnswer(object, pending->ask));
}

void PageBridgeHost::reply(qint64 id, const CheckedAnswer& answer)
{
    // Taken out before sending, so that neither the timeout nor a second answer with this id can
    // reply again.
    const Pending pending = m_pending.take(id);
    switch (answer.kind) {
    case CheckedAnswer::Kind::Answer:
        m_bus.send(pending.call.createReply(answer.text));
        break;
    case CheckedAnswer::Kind::Failure:
        m_bus.send(
            pending.call.createErrorReply(QLatin1String(PageBridgeErrorFailed), answer.text));
        break;
    case CheckedAnswer::Kind::Refused:
        qWarning("page bridge: refused %s", qPrintable(answer.text));
        m_bus.send(
            pending.call.createErrorReply(QLatin1String(PageBridgeErrorRefused), answer.text));
        break;
    }
}

void PageBridgeHost::refuseAll(const QString& why)
{
    qWarning("page bridge: refused %s", qPrintable(why));
    for (const Pending& pending : std::as_const(m_pending))
        m_bus.send(pending.call.createErrorReply(QLatin1String(PageBridgeErrorRefused), why));
    m_pending.clear();
}

void PageBridgeHost::leaveBus()
{
    // Reached at the end of input and again from the destructor; the flag makes the second call do
    // nothing.
    if (!m_onBus)
        return;
    m_bus.interface()->unregisterService(serviceName());
    m_bus.unregisterObject(QLatin1String(PageBridgePath));
    m_onBus = false;
}
