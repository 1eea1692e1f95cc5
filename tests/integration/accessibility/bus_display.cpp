/*
 * Makes one blocking call that sets DISPLAY for services the session bus starts later, and turns
 * the answer into an error text.
 */
#include "tests/integration/accessibility/bus_display.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>
#include <QVariant>

QString tellTheBusTheDisplay(const QByteArray& display)
{
    // QtDBus can only send a map type it has been told about, so this comes before the call is
    // filled.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    call << QVariant::fromValue(
        QMap<QString, QString>{{QStringLiteral("DISPLAY"), QString::fromLatin1(display)}});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    return reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorMessage();
}
