#pragma once
// The contact field collection (Fields1), addressed by position; a position and a
// field id address the same field, and vacant positions answer the id -1.

#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

class FieldsObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Fields1")
public:
    using QObject::QObject;

public Q_SLOTS:
    // Number of occupied positions.
    int Count();
    // The id at `position`, -1 when vacant.
    int ID(int position);
    QString Label(int position);
    // Type code of the field at a position or with an id (integer or decimal text).
    int Type(const QDBusVariant& positionOrId);
};
