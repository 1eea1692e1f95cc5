// The client keeps each field's type once contactbook has told it: the kept types are
// contactbook's own, and a refused question is asked again, never kept.
#include "contactbook/store/field_catalogue.h"
#include "platform/app_error.h"
#include "tests/integration/contactbook/linked_fixture.h"

namespace {

TEST_F(LinkedTest, KeptFieldTypesAreContactBooksOwn)
{
    ActFields& fields = db->Contact().Fields();
    for (const FieldDefinition& field : fieldCatalogue()) {
        EXPECT_EQ(fields.Type(field.id), field.type) << field.id;
        EXPECT_EQ(fields.Type(field.id), field.type) << field.id << ", asked again";
    }
    // A new link (as OpenACT makes) asks afresh and gets the same answers.
    auto again = contactManager().createDatabase();
    EXPECT_EQ(again->Contact().Fields().Type(FieldId::Phone), FieldType::Phone);
    EXPECT_EQ(again->Contact().Fields().Type(FieldId::Company), findField(FieldId::Company)->type);
}

TEST_F(LinkedTest, ARefusedTypeQuestionIsAskedAgain)
{
    ActFields& fields = db->Contact().Fields();
    EXPECT_THROW(fields.Type(34), AppError) << "a vacant position";
    EXPECT_THROW(fields.Type(34), AppError) << "a vacant position, asked again";
    EXPECT_EQ(fields.Type(FieldId::Phone), FieldType::Phone);
    // Once contactbook is gone, a type it told us still answers; any other call fails.
    peer.kill();
    ASSERT_TRUE(peer.waitUntilGone());
    EXPECT_EQ(fields.Type(FieldId::Phone), FieldType::Phone);
    EXPECT_THROW(fields.Type(FieldId::HomePhone), AppError);
}

} // namespace
