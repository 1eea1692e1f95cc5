// Adds contacts to a database in one transaction, announcing when it starts, so that a
// test can kill it in the middle of the write.
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    auto store = ContactStore::open(QString::fromLocal8Bit(argv[1]));
    const int count = QString::fromLatin1(argv[2]).toInt();
    QList<FieldValues> contacts;
    for (int i = 0; i < count; ++i)
        contacts.append({{FieldId::Contact, QStringLiteral("Writer %1").arg(i)},
                         {FieldId::Company, QStringLiteral("Batch")},
                         {FieldId::Phone, QStringLiteral("+1 555-000-%1").arg(i % 10000)}});
    std::printf("writing\n");
    std::fflush(stdout);
    store->addContacts(QStringLiteral("writer"), contacts);
    std::printf("done\n");
    return 0;
}
