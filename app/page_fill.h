#pragma once
// "Fill from page": which value of a page's entity each slot takes. A slot is read from the
// entity exactly as it is read from the contact (its code, the address option, the pseudo-
// fields), with the entity answering for the contact's fields.

#include "app/contact_reading.h"
#include "capture/page_entity.h"

#include <array>
#include <functional>
#include <optional>

// What a contact field holds, as far as a page can tell.
enum class PageField {
    None,
    Contact,
    Company,
    Street1,
    Street2,
    Street3,
    City,
    State,
    Zip,
    Country,
    WorkPhone,
    HomePhone,
    Mobile,
    Fax,
    Email,
    WebSite
};

// The counterpart of the contact field `fieldId`: the name, company and address fields by
// their ids (Home's beside Business's), the phone fields (`phone`) and the e-mail and web
// site fields by their labels.
PageField pageFieldOf(qint32 fieldId, const QString& label, bool phone);

// The entity's value for `field`. A business or organisation names itself as the entity's
// organisation, its Company; a person's name is the Contact, the firm they work for the
// Company.
QString pageValue(const PageEntity& entity, PageField field);

// The text each slot takes from `entity`, slot i read through its code `codes[i]`; none for
// a slot that names no field or whose field the page has no value for. `fields` tells the
// contact manager's field types.
std::array<std::optional<QString>, SlotCount>
pageSlotTexts(ActFields& fields, const PageEntity& entity, const SlotTexts& codes, int base,
              const ReadingChoice& choice, const std::function<PageField(qint32)>& fieldOf);
