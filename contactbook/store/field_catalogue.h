#pragma once
// The contact fields contactbook knows: id, label, type and longest value. A field's
// id is also its position in the field collection; positions without a field are vacant.

#include <QList>
#include <QString>

namespace FieldType {
inline constexpr int Character = 1;
inline constexpr int InitialCaps = 2;
inline constexpr int Uppercase = 3;
inline constexpr int Numeric = 4;
inline constexpr int Currency = 5;
inline constexpr int Date = 6; // yyyy-MM-dd
inline constexpr int Memo = 7; // long free text
inline constexpr int Phone = 14;
inline constexpr int Url = 15; // web or e-mail address
} // namespace FieldType

namespace FieldId {
inline constexpr int Company = 25;
inline constexpr int Contact = 26;
inline constexpr int Address1 = 27;
inline constexpr int Address2 = 28;
inline constexpr int Address3 = 29;
inline constexpr int City = 30;
inline constexpr int State = 31;
inline constexpr int Zip = 32;
inline constexpr int Country = 33;
inline constexpr int Phone = 35;
inline constexpr int HomePhone = 37;
inline constexpr int Mobile = 38;
inline constexpr int HomeAddress1 = 65;
inline constexpr int HomeAddress2 = 66;
inline constexpr int HomeCity = 67;
inline constexpr int HomeState = 68;
inline constexpr int HomeZip = 69;
inline constexpr int HomeCountry = 70;
inline constexpr int CreateDate = 75;
inline constexpr int EditDate = 76;
inline constexpr int RecordCreator = 78;
inline constexpr int LastEditedBy = 79;
} // namespace FieldId

struct FieldDefinition {
    int id = -1;
    QString label;
    int type = FieldType::Character;
    int maxLength = 0;
    bool keptByContactBook = false; // written by contactbook itself, never by a user or client
};

// Every field, in id order.
const QList<FieldDefinition>& fieldCatalogue();
// The field with this id, or nullptr.
const FieldDefinition* findField(int id);
// Number of positions in the collection (the highest id plus one); positions 0 to
// this minus one exist, vacant or not.
int fieldPositions();
// The fields shown in the list view's columns.
const QList<int>& listColumns();
