#pragma once
// contactbook's fields to and from a card. Properties that fill fields (names, company,
// title, addresses, phones with their country codes, e-mail, web site, notes, dates,
// user fields) become field values; every other property is kept with the contact as it
// came. A property that fills a field keeps its group, parameters and the components no
// field holds in a kept "shadow" tied to its first field, so that import followed by
// export loses nothing; a phone's and a date's keep their value too, so that a value left
// as it came keeps the card's spelling ("+1-221-5423789", "1996-04-15").

#include "contactbook/store/contact_store.h"
#include "contactbook/vcard/vcard_card.h"

struct KeptProperty {
    int fieldId = 0; // the (first) field that fills this property's value; 0 when none
    VCardProperty property;

    bool operator==(const KeptProperty&) const = default;
};

// A contact as a card sees it.
struct CardContact {
    QString uid;
    FieldValues fields;       // phones in the bracketed form "[+31] 30 482 8138", "[] 555 0100"
    QList<KeptProperty> kept; // in card order

    bool operator==(const CardContact&) const = default;
};

CardContact contactFromCard(const VCardCard& card);
// The card of a contact; `uid` must be set. Fields contactbook keeps itself are written
// as REV (the edit date), none of the others.
VCardCard cardFromContact(const CardContact& contact);

// Whether a shadow tied to `fieldId` fills that one field alone (not N, ORG, ADR): its
// value is only the card's spelling of the field's value.
bool keptForItsFieldAlone(int fieldId);

// A phone in the bracketed form of CardContact::fields.
QString phoneFieldText(const PhoneNumber& phone);
// A phone as a card writes it ("+31 30 482 8138", "tel:+1-555-0100") into its code and
// number: one to three digits after "+" set apart by a blank, "-" or "." are the code;
// digits run together ("+31304828138") are split by the world's dialling plan.
PhoneNumber phoneFromCardText(const QString& text);
