/*
 * Collects what the browser bridges on the session bus answer and picks the answer that belongs to
 * the browser in front. askPageBridges lists the bridge names, sends each bridge two calls without
 * blocking, then waits for the replies in turn and hands the usable ones to frontAnswer. That
 * choice depends on its arguments alone and needs no bus. Nothing is kept between calls; a failure
 * ends as an empty optional or as a bridge left out.
 */
#include "capture/desktop/page_bridge.h"

#include "bridge/page_bridge_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QStringList>

namespace {

// The bridges' names on the bus: the prefix and a process id, nothing else.
QStringList bridgeNames(QDBusConnection& bus)
{
    QStringList names;
    const QString prefix = QLatin1StringView(PageBridgeServicePrefix) + u'b';
    const QDBusReply<QStringList> registered = bus.interface()->registeredServiceNames();
    if (!registered.isValid())
        return names;
    for (const QString& name : registered.value()) {
        if (!name.startsWith(prefix))
            continue;
        // The conversion must take the whole remainder: a name ending in "b4711" passes, while "b"
        // alone or "b12x" is skipped.
        bool number = false;
        if (name.mid(prefix.size()).toUInt(&number); number)
            names.append(name);
    }
    return names;
}

QDBusPendingCall call(QDBusConnection& bus, const QString& name, const QString& interface,
                      const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(name, QString::fromLatin1(PageBridgePath),
                                                          interface, method);
    message.setArguments(arguments);
    // Returns at once. The timeout is in milliseconds, and when it runs out the pending call
    // finishes with an error, so waiting for it ends too.
    return bus.asyncCall(message, int(pageBridgeBound.count()));
}

std::optional<QJsonObject> parsedAnswer(const QString& text)
{
    if (text.size() > pageBridgeAnswerLimit)
        return std::nullopt;
    // Malformed text gives a null document, so this one test covers parse errors as well as
    // arrays.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

std::optional<QJsonObject> frontAnswer(const QList<BridgeAnswer>& answers, std::uint32_t frontPid,
                                       qsizetype bridgeCount)
{
    // A known process id allows no fallback: when that browser has no usable answer, another
    // browser's answer would describe the wrong page.
    if (frontPid != 0) {
        for (const BridgeAnswer& one : answers)
            if (one.browserPid == frontPid)
                return one.answer;
        return std::nullopt;
    }
    std::optional<QJsonObject> focused;
    for (const BridgeAnswer& one : answers) {
        if (one.answer.value(QStringLiteral("windowFocused")).toBool()) {
            // Two browsers that both claim the focus leave the front one unknown.
            if (focused)
                return std::nullopt;
            focused = one.answer;
        }
    }
    if (focused)
        return focused;
    // Both counts matter. With two bridges on the bus and one of them failing, a single answer is
    // left, but the silent bridge may be the front one, so nothing is returned.
    if (bridgeCount == 1 && answers.size() == 1)
        return answers.front().answer;
    return std::nullopt;
}

std::optional<QJsonObject> askPageBridges(PageQuestion question, std::uint32_t frontPid)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QStringList names = bridgeNames(bus);
    if (names.isEmpty())
        return std::nullopt;
    const QString interface = QString::fromLatin1(PageBridgeInterface);
    const QString method =
        question == PageQuestion::Selection ? QStringLiteral("Selection") : QStringLiteral("Page");
    struct Asked {
        QDBusPendingCall pid;
        QDBusPendingCall answer;
    };
    // Every bridge is asked before any is waited for: the bound holds for all of them.
    QList<Asked> asked;
    for (const QString& name : names)
        asked.append({call(bus, name, QStringLiteral("org.freedesktop.DBus.Properties"),
                           QStringLiteral("Get"), {interface, QStringLiteral("BrowserPid")}),
                      call(bus, name, interface, method)});
    QList<BridgeAnswer> answers;
    for (Asked& one : asked) {
        QDBusPendingReply<QDBusVariant> pid = one.pid;
        QDBusPendingReply<QString> answer = one.answer;
        pid.waitForFinished();
        answer.waitForFinished();
        // A timeout and a reply of an unexpected type count as errors too, so the values below are
        // read only from fitting replies.
        if (pid.isError() || answer.isError())
            continue;
        bool number = false;
        const std::uint32_t browserPid = pid.value().variant().toUInt(&number);
        const std::optional<QJsonObject> parsed = parsedAnswer(answer.value());
        if (number && parsed && !parsed->contains(QStringLiteral("error")))
            answers.append({browserPid, *parsed});
    }
    return frontAnswer(answers, frontPid, names.size());
}
