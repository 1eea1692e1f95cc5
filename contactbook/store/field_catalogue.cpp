#include "contactbook/store/field_catalogue.h"

#include <QHash>

namespace {

using namespace FieldType;

QList<FieldDefinition> buildCatalogue()
{
    // Ids below 25 and from 40 on are ours; gaps are kept free for fields to come.
    return {
        {4, QStringLiteral("Title"), InitialCaps, 60},
        {5, QStringLiteral("Salutation"), Character, 40},
        {6, QStringLiteral("Department"), InitialCaps, 60},
        {7, QStringLiteral("Referred By"), Character, 60},
        {8, QStringLiteral("ID/Status"), Character, 30},
        {9, QStringLiteral("Last Meeting"), Date, 10},
        {10, QStringLiteral("Last Reach"), Date, 10},
        {11, QStringLiteral("Last Attempt"), Date, 10},
        {12, QStringLiteral("Letter Date"), Date, 10},
        {13, QStringLiteral("Birth Date"), Date, 10},
        {20, QStringLiteral("Web Site"), Url, 200},
        {21, QStringLiteral("E-mail"), Url, 200},
        {22, QStringLiteral("Notes"), Memo, 4000},
        {23, QStringLiteral("Annual Revenue"), Currency, 20},
        {24, QStringLiteral("Employees"), Numeric, 10},
        {FieldId::Company, QStringLiteral("Company"), Character, 80},
        {FieldId::Contact, QStringLiteral("Contact"), Character, 80},
        {FieldId::Address1, QStringLiteral("Address 1"), Character, 80},
        {FieldId::Address2, QStringLiteral("Address 2"), Character, 80},
        {FieldId::Address3, QStringLiteral("Address 3"), Character, 80},
        {FieldId::City, QStringLiteral("City"), InitialCaps, 60},
        {FieldId::State, QStringLiteral("State"), Uppercase, 40},
        {FieldId::Zip, QStringLiteral("Zip"), Uppercase, 20},
        {FieldId::Country, QStringLiteral("Country"), InitialCaps, 60},
        {FieldId::Phone, QStringLiteral("Phone"), Phone, 40},
        {36, QStringLiteral("Phone Ext."), Numeric, 8},
        {FieldId::HomePhone, QStringLiteral("Home Phone"), Phone, 40},
        {FieldId::Mobile, QStringLiteral("Mobile Phone"), Phone, 40},
        {39, QStringLiteral("Fax"), Phone, 40},
        {41, QStringLiteral("Alternate Phone"), Phone, 40},
        {42, QStringLiteral("Alt Phone Ext."), Numeric, 8},
        {43, QStringLiteral("Assistant"), Character, 60},
        {44, QStringLiteral("Asst. Phone"), Phone, 40},
        {50, QStringLiteral("User 1"), Character, 80},
        {51, QStringLiteral("User 2"), Character, 80},
        {52, QStringLiteral("User 3"), Character, 80},
        {53, QStringLiteral("User 4"), Character, 80},
        {54, QStringLiteral("User 5"), Character, 80},
        {60, QStringLiteral("Spouse"), Character, 60},
        {61, QStringLiteral("First Name"), InitialCaps, 40},
        {62, QStringLiteral("Last Name"), InitialCaps, 40},
        {FieldId::HomeAddress1, QStringLiteral("Home Address 1"), Character, 80},
        {FieldId::HomeAddress2, QStringLiteral("Home Address 2"), Character, 80},
        {FieldId::HomeCity, QStringLiteral("Home City"), InitialCaps, 60},
        {FieldId::HomeState, QStringLiteral("Home State"), Uppercase, 40},
        {FieldId::HomeZip, QStringLiteral("Home Zip"), Uppercase, 20},
        {FieldId::HomeCountry, QStringLiteral("Home Country"), InitialCaps, 60},
        {72, QStringLiteral("2nd Contact"), Character, 80},
        {73, QStringLiteral("2nd Title"), InitialCaps, 60},
        {74, QStringLiteral("2nd Phone"), Phone, 40},
        {FieldId::CreateDate, QStringLiteral("Create Date"), Date, 10, true},
        {FieldId::EditDate, QStringLiteral("Edit Date"), Date, 10, true},
        {FieldId::RecordCreator, QStringLiteral("Record Creator"), Character, 80, true},
        {FieldId::LastEditedBy, QStringLiteral("Last Edited By"), Character, 80, true},
        {80, QStringLiteral("Twitter"), Url, 100},
    };
}

} // namespace

const QList<FieldDefinition>& fieldCatalogue()
{
    static const QList<FieldDefinition> catalogue = buildCatalogue();
    return catalogue;
}

const FieldDefinition* findField(int id)
{
    static const QHash<int, const FieldDefinition*> byId = [] {
        QHash<int, const FieldDefinition*> map;
        for (const FieldDefinition& field : fieldCatalogue())
            map.insert(field.id, &field);
        return map;
    }();
    return byId.value(id, nullptr);
}

int fieldPositions()
{
    return fieldCatalogue().last().id + 1;
}

const QList<int>& listColumns()
{
    static const QList<int> columns = {FieldId::Contact, FieldId::Company, FieldId::Phone,
                                       FieldId::City,    FieldId::Country, 21};
    return columns;
}
