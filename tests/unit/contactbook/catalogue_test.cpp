// The field catalogue holds the fields Tressaline relies on, with the right types.
#include "contactbook/store/field_catalogue.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

TEST(FieldCatalogue, HoldsTheReliedOnFieldsWithTheirTypes)
{
    const struct {
        int id;
        const char* label;
        int type;
    } fields[] = {
        {25, "Company", 1},        {26, "Contact", 1},
        {27, "Address 1", 1},      {28, "Address 2", 1},
        {29, "Address 3", 1},      {30, "City", 2},
        {31, "State", 3},          {32, "Zip", 3},
        {33, "Country", 2},        {35, "Phone", 14},
        {37, "Home Phone", 14},    {38, "Mobile Phone", 14},
        {65, "Home Address 1", 1}, {66, "Home Address 2", 1},
        {67, "Home City", 2},      {68, "Home State", 3},
        {69, "Home Zip", 3},       {70, "Home Country", 2},
        {78, "Record Creator", 1}, {79, "Last Edited By", 1},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        const FieldDefinition* field = findField(f.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->label, QString::fromLatin1(f.label));
        EXPECT_EQ(field->type, f.type);
    }
}

TEST(FieldCatalogue, HasEveryTypeAndVacantPositions)
{
    QSet<int> types;
    QSet<int> ids;
    for (const FieldDefinition& field : fieldCatalogue()) {
        ids.insert(field.id);
        EXPECT_GT(field.maxLength, 0) << field.id;
        EXPECT_LT(field.id, fieldPositions());
        types.insert(field.type);
    }
    EXPECT_EQ(ids.size(), fieldCatalogue().size()) << "ids are unique";
    EXPECT_EQ(types, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 14, 15}));
    int vacant = 0;
    for (int position = 0; position < fieldPositions(); ++position)
        vacant += findField(position) ? 0 : 1;
    EXPECT_GT(vacant, 0);
    EXPECT_EQ(findField(34), nullptr);
    EXPECT_EQ(findField(fieldPositions()), nullptr);
}

} // namespace
