#pragma once
// Which contact fields a slot's read takes, worked out from the slot's code and the
// reading's choices alone, so that a read can ask the contact manager for all at once.

#include <optional>
#include <QList>

enum class AddressOption { Business = 0, Home = 1, Custom = 2 };

// What decides the fields of one slot. The view is not among them: it changes only how
// a field's text is shaped, never which field is read.
struct SlotFieldQuery {
    int slot = 0;
    qint32 code = 0; // a field id or a pseudo-field, never 0 ("_None" reads nothing)
    int base = 0;    // the service's "Base"
    AddressOption option = AddressOption::Business;
    // GetAddressField's and GetPhoneNumber's answers; none when working them out failed,
    // which the slot's own read then reports.
    std::optional<qint32> addressField;
    std::optional<qint32> phoneField;
};

// The field ids the slot's read asks for, in the order it asks.
QList<qint32> slotFields(const SlotFieldQuery& query);

// The field of slots 2 to 6 with Business and with Home: the street line (27, 65), then
// the city, state, postal code and country after it.
qint32 businessField(int slot);
qint32 homeField(int slot);
// The city and state fields that go with an address line: none for a line other than
// the business (27) or home (65) street.
QList<qint32> cityStateFields(qint32 addressField);
