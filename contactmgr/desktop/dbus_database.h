#pragma once
// contactbook's database object, its contact with a record pointer of this program's
// own, and the field collection, reached over D-Bus.

#include "contactmgr/act_objects.h"

#include <QHash>

class DBusFields final : public ActFields {
public:
    qint32 Count() override;
    qint32 ID(qint32 position) override;
    QString Label(qint32 position) override;
    // Asked once per field: field types never change while contactbook runs, and this
    // object lives from OpenACT to CloseACT only.
    qint32 Type(qint32 positionOrId) override;

private:
    QHash<qint32, qint32> m_types;
};

class DBusDbContact final : public ActContact {
public:
    void GoTo(const QString& contactId) override;
    QString Data(qint32 fieldId) override;
    ActFields& Fields() override { return m_fields; }

private:
    DBusFields m_fields;
};

class DBusDatabase final : public ActDatabase {
public:
    void OpenEx(const QString& path) override;
    ActContact& Contact() override { return m_contact; }

private:
    DBusDbContact m_contact;
};
