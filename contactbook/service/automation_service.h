#pragma once
// contactbook's automation interface on a D-Bus connection: every object registered
// at its path (introspectable) and the service name requested.

#include "contactbook/model/contact_book.h"
#include "contactbook/service/service_host.h"
#include "contactbook/store/aux_command_store.h"

#include <QDBusConnection>
#include <QObject>

class AutomationService final : public QObject {
    Q_OBJECT
public:
    AutomationService(ContactBook& book, AuxCommandStore& auxCommands, ServiceHost host,
                      QObject* parent = nullptr);

    // Registers the objects on `connection` and asks for the service name; when another
    // contactbook holds it, this one queues and takes it over when that one ends.
    // Returns a message when something could not be registered, empty text otherwise.
    QString start(QDBusConnection connection);

private:
    QList<std::pair<QString, QObject*>> m_objects;
};
