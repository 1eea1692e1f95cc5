#include "contactmgr/desktop/dbus_call.h"

#include "contactmgr/contactbook_bus.h"
#include "platform/app_error.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

namespace {

AppError failure(const QString& method, const QString& why)
{
    return AppError(
        ErrorNumber::AutomationError,
        QStringLiteral("Automation error: the contact manager's %1 failed: %2").arg(method, why));
}

[[noreturn]] void fail(const QString& method, const QString& why)
{
    throw failure(method, why);
}

QString reason(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return QStringLiteral("contactbook is not running");
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return QStringLiteral("contactbook did not answer within %1 seconds")
            .arg(contactBookCallTimeoutMs / 1000);
    if (name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return QStringLiteral("there is no session bus");
    return reply.errorMessage().isEmpty() ? name : reply.errorMessage();
}

const QVariant& first(const QVariantList& reply, const QString& method)
{
    if (reply.isEmpty())
        fail(method, QStringLiteral("the answer is empty"));
    return reply.first();
}

QDBusMessage methodCall(const QString& path, const char* interface, const QString& method,
                        const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(ContactBookBus::service, path,
                                                       QLatin1String(interface), method);
    call.setArguments(arguments);
    return call;
}

} // namespace

QVariantList callContactBook(const QString& path, const char* interface, const QString& method,
                             const QVariantList& arguments)
{
    // Block without running the event loop: no event of contactbook's is handled in the
    // middle of one of our own calls.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        methodCall(path, interface, method, arguments), QDBus::Block, contactBookCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        fail(method, reason(reply));
    return reply.arguments();
}

QList<ContactBookAnswer> callContactBookAtOnce(const QString& path, const char* interface,
                                               const QString& method,
                                               const QList<QVariantList>& arguments)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QList<QDBusPendingCall> pending;
    for (const QVariantList& callArguments : arguments)
        pending.append(bus.asyncCall(methodCall(path, interface, method, callArguments),
                                     contactBookCallTimeoutMs));
    QList<ContactBookAnswer> answers;
    for (QDBusPendingCall& call : pending) {
        // Waits for this answer alone, without running the event loop (as a blocking call).
        call.waitForFinished();
        const QDBusMessage reply = call.reply();
        if (reply.type() == QDBusMessage::ReplyMessage)
            answers.append({reply.arguments(), nullptr});
        else
            answers.append({{}, std::make_shared<const AppError>(failure(method, reason(reply)))});
    }
    return answers;
}

const QVariantList& answerOrThrow(const ContactBookAnswer& answer)
{
    if (answer.error)
        throw *answer.error;
    return answer.arguments;
}

QString replyText(const QVariantList& reply, const QString& method)
{
    const QVariant& value = first(reply, method);
    if (value.metaType().id() != QMetaType::QString)
        fail(method, QStringLiteral("the answer is not a text"));
    return value.toString();
}

qint32 replyInt(const QVariantList& reply, const QString& method)
{
    const QVariant& value = first(reply, method);
    const int type = value.metaType().id();
    if (type != QMetaType::Int && type != QMetaType::Short)
        fail(method, QStringLiteral("the answer is not a number"));
    return value.toInt();
}

bool replyBool(const QVariantList& reply, const QString& method)
{
    const QVariant& value = first(reply, method);
    if (value.metaType().id() != QMetaType::Bool)
        fail(method, QStringLiteral("the answer is not true or false"));
    return value.toBool();
}

QString replyPath(const QVariantList& reply, const QString& method)
{
    const QVariant& value = first(reply, method);
    if (value.metaType() != QMetaType::fromType<QDBusObjectPath>())
        fail(method, QStringLiteral("the answer is not an object"));
    return value.value<QDBusObjectPath>().path();
}
