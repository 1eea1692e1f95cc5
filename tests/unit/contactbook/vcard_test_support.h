#pragma once
// What the vCard tests share: the fixtures' folder, and the contacts of a database as
// records without the stamps contactbook writes itself.

#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_transfer.h"

#include <gtest/gtest.h>
#include <QFile>

inline QString vcardFixture(const char* name)
{
    return QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/") + QLatin1String(name);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Every contact's record, the creation and edit stamps left out (an import makes them).
inline QList<ContactRecord> storedRecords(ContactStore& store)
{
    QList<ContactRecord> records;
    for (qint64 id : store.contactIds()) {
        ContactRecord record = store.record(id);
        for (int stamp : {FieldId::CreateDate, FieldId::EditDate, FieldId::RecordCreator,
                          FieldId::LastEditedBy})
            record.fields.remove(stamp);
        records.append(record);
    }
    return records;
}
