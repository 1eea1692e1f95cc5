#pragma once
// The database object (Database1) and its contact (Contact1): a record pointer of
// every client's own over the open database, which never moves the window's contact.

#include "contactbook/model/contact_book.h"

#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QObject>

class DatabaseObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Database1")
public:
    explicit DatabaseObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    // As Application1.OpenFile: "" keeps the open database.
    void OpenEx(const QString& path);

private:
    ContactBook& m_book;
};

class ContactObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Contact1")
public:
    explicit ContactObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    // Moves the calling client's record pointer to the contact `id`.
    void GoTo(const QString& id);
    // A field of the contact under the calling client's record pointer.
    QString Data(const QDBusVariant& fieldId);

private:
    QString caller() const;

    ContactBook& m_book;
    QHash<QString, qint64> m_pointers; // by the client's unique bus name
};
