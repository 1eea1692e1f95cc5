#pragma once
// contactbook's database object, its contact with a record pointer of this program's
// own, and the field collection, reached over D-Bus.

#include "act_objects.h"

class DBusFields final : public ActFields {
public:
    qint32 Count() override;
    qint32 ID(qint32 position) override;
    QString Label(qint32 position) override;
    qint32 Type(qint32 positionOrId) override;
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
