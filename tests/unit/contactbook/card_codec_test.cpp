// The sync reads a server's card into the same fields as an import of the same card.
#include "contactbook/carddav/card_codec.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_transfer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

TEST(CardCodec, ASyncAndAnImportFillTheSameFieldsWithTheCardsFirstOfAKind)
{
    const QString fixture = QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/two_of_a_kind_40.vcf");
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<ParsedCard> synced = defaultCardCodec().read(file.readAll());
    ASSERT_TRUE(synced.has_value());

    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    ASSERT_EQ(importVCardFile(*store, fixture, QStringLiteral("tester")).imported, 1);
    const SyncContent imported = syncContent(*store, store->contactIds().first());

    EXPECT_EQ(synced->content.fields, imported.fields);
    // The card lists the second of each kind first in the alphabet.
    EXPECT_EQ(synced->content.fields.value(21), QStringLiteral("zoe.quist@work.example"));
    EXPECT_EQ(synced->content.fields.value(FieldId::Mobile), QStringLiteral("[+31] 6-9999-0000"));
    EXPECT_EQ(synced->content.fields.value(FieldId::Phone), QStringLiteral("[+31] 30 999 0000"));
    EXPECT_EQ(synced->content.fields.value(41), QStringLiteral("[+31] 30 111 0000"));
}

} // namespace
