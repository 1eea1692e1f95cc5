#include "contactbook/service/automation_service.h"

#include "contactbook/service/application_object.h"
#include "contactbook/service/aux_commands_object.h"
#include "contactbook/service/bus_flow.h"
#include "contactbook/service/database_objects.h"
#include "contactbook/service/events_object.h"
#include "contactbook/service/fields_object.h"
#include "contactbook/service/navigation_object.h"
#include "contactbook/service/view_objects.h"
#include "contactmgr/contactbook_bus.h"

#include <QDBusConnectionInterface>

AutomationService::AutomationService(ContactBook& book, AuxCommandStore& auxCommands,
                                     ServiceHost host, QObject* parent)
    : QObject(parent)
{
    using namespace ContactBookBus;
    m_objects = {
        {applicationPath, new ApplicationObject(book, std::move(host), this)},
        {databasePath, new DatabaseObject(book, this)},
        {contactPath, new ContactObject(book, this)},
        {fieldsPath, new FieldsObject(this)},
        {viewsPath, new ViewsObject(book, this)},
        {gridPath(), new GridObject(book, this)},
        {auxCommandsPath, new AuxCommandsObject(auxCommands, this)},
        {eventsPath, new EventsObject(book, this)},
        {navigationPath, new NavigationObject(book, this)},
    };
    for (int view = firstView; view <= lastView; ++view)
        m_objects.append({viewPath(view), new ViewObject(book, view, this)});
}

QString AutomationService::start(QDBusConnection connection)
{
    if (!connection.isConnected())
        return QStringLiteral("There is no D-Bus session bus (%1); other programs cannot reach "
                              "contactbook.")
            .arg(connection.lastError().message());
    keepReadingAfterLargeCalls(connection);
    const auto exports = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals;
    for (const auto& [path, object] : m_objects)
        if (!connection.registerObject(path, object, exports))
            return QStringLiteral("The object %1 could not be registered on the session bus.")
                .arg(path);
    const auto reply = connection.interface()->registerService(
        ContactBookBus::service, QDBusConnectionInterface::QueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return QStringLiteral("The name %1 could not be requested on the session bus (%2).")
            .arg(ContactBookBus::service, reply.error().message());
    if (reply.value() == QDBusConnectionInterface::ServiceQueued)
        return QStringLiteral("Another contactbook serves %1; this one takes over when it ends.")
            .arg(ContactBookBus::service);
    return QString();
}
