// Which value of a page's entity a contact field takes: by the field's id, or by its label
// and type where contact managers differ.
#include "app/page_fill.h"

#include <gtest/gtest.h>

namespace {

TEST(PageFieldOf, FieldsByIdAndByLabel)
{
    struct Case {
        qint32 id;
        const char* label;
        bool phone;
        PageField expected;
    };
    const Case cases[] = {
        {25, "Company", false, PageField::Company},
        {26, "Contact", false, PageField::Contact},
        {65, "Home Address 1", false, PageField::Street1},
        {28, "Address 2", false, PageField::Street2},
        {69, "Home Zip", false, PageField::Zip},
        {70, "Home Country", false, PageField::Country},
        {35, "Phone", true, PageField::WorkPhone},
        {37, "Home Phone", true, PageField::HomePhone},
        {38, "Mobile Phone", true, PageField::Mobile},
        {90, "Cell", true, PageField::Mobile},
        {39, "Fax", true, PageField::Fax},
        {44, "Asst. Phone", true, PageField::None},
        {74, "2nd Phone", true, PageField::None},
        {21, "E-mail", false, PageField::Email},
        {91, "Email 2", false, PageField::Email},
        {20, "Web Site", false, PageField::WebSite},
        {61, "First Name", false, PageField::None},
        {22, "Notes", false, PageField::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageFieldOf(c.id, QString::fromLatin1(c.label), c.phone), c.expected) << c.label;
}

TEST(PageValue, PhonesByKindAndNamesByWhoTheyAre)
{
    PageEntity business;
    business.organization = QStringLiteral("Acme Widgets");
    business.streetLines = {QStringLiteral("Unit 4"), QStringLiteral("27 Quay Street"),
                            QStringLiteral("Harbour Park"), QStringLiteral("East Wing")};
    business.telephones = {{QStringLiteral("555 0199"), QStringLiteral("fax")},
                           {QStringLiteral("555 0100"), QString()},
                           {QStringLiteral("555 0142"), QStringLiteral("voice")}};
    EXPECT_EQ(pageValue(business, PageField::Company), QStringLiteral("Acme Widgets"));
    EXPECT_EQ(pageValue(business, PageField::Contact), QString());
    EXPECT_EQ(pageValue(business, PageField::Street3), QStringLiteral("Harbour Park, East Wing"));
    // A number of no kind is taken for the main one after a voice number, never a fax.
    EXPECT_EQ(pageValue(business, PageField::WorkPhone), QStringLiteral("555 0142"));
    EXPECT_EQ(pageValue(business, PageField::Fax), QStringLiteral("555 0199"));
    EXPECT_EQ(pageValue(business, PageField::Mobile), QString());

    PageEntity person;
    person.name = QStringLiteral("Dana Reyes");
    person.telephones = {{QStringLiteral("555 0177"), QStringLiteral("cell")}};
    EXPECT_EQ(pageValue(person, PageField::Contact), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(pageValue(person, PageField::Company), QString());
    EXPECT_EQ(pageValue(person, PageField::WorkPhone), QString());
    EXPECT_EQ(pageValue(person, PageField::Mobile), QStringLiteral("555 0177"));
}

} // namespace
