#pragma once
// The application object (Application1): the open database, application commands,
// the user's own record and the window's redraw freeze.

#include "contactbook/model/contact_book.h"
#include "contactbook/service/service_host.h"

#include <QDBusContext>
#include <QObject>

class QDBusServiceWatcher;

class ApplicationObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Application1")
public:
    ApplicationObject(ContactBook& book, ServiceHost host, QObject* parent = nullptr);

public Q_SLOTS:
    // Opens the database at `path` in place of the open one; "" keeps the open one.
    void OpenFile(const QString& path);
    QString GetOpenDBName();
    // 104: the written fields are committed; the views re-read. 150: the program closes.
    void Command(qint16 command);
    QString GetUserID();
    // Freezes (true) or thaws (false) the window's redrawing; a freeze ends by itself
    // when the client that asked for it leaves the bus.
    void LockWindowUpdate(bool locked);

private:
    void setFrozen(bool frozen);

    ContactBook& m_book;
    ServiceHost m_host;
    QDBusServiceWatcher* m_lockWatcher;
};
