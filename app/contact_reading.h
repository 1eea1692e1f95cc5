#pragma once
// Reading the current contact into the ten field slots: which field feeds each slot
// (the service's codes, the address option, the chosen phone) and how it is read.

#include "app/act_connection.h"
#include "app/slot_fields.h"
#include "state/slot_texts.h"

#include <array>
#include <functional>
#include <optional>

// What a read goes by: the selected service's file and what the main window's option
// buttons and phone list say.
struct ReadingChoice {
    AddressOption option = AddressOption::Business;
    std::optional<qint32> selectedPhone; // item data of cboPhone's selected entry
    QString serviceFile;
};

// The slots' field codes and values as the last read of the contact left them.
struct SlotReading {
    SlotTexts sFieldCode;
    SlotTexts sFieldValue;
};

// The slots as the main window shows them.
struct SlotStates {
    SlotTexts text;
    std::array<bool, SlotCount> grabEnabled{};
    // Set by a read for the slots it took from the contact (not kept by the keep rule).
    std::array<bool, SlotCount> readAfresh{};
};

// The field id of the address line to read (27, 65, or the service's F2 with Custom).
qint32 GetAddressField(const ReadingChoice& choice);
// The field id of the phone to read (35, 37, or the chosen/remembered phone with Custom).
qint32 GetPhoneNumber(const ReadingChoice& choice);
// The text of a phone pseudo-field for slot i (digits shaped by "PhFormat<i>" in a
// phone-based service `serviceFile`).
QString Custom_Phone(const QString& value, int i, const QString& serviceFile);

// The main window's Get_Contact without its controls: reads the current contact through
// `act` (whose oActContact, and in list view oActListView, it sets). The slot values are
// always computed into `reading`; with ShowBlank false they are also shown in
// `slotStates`. Clears bContactChanged.
void readContactIntoSlots(ActConnection& act, bool ShowBlank, const ReadingChoice& choice,
                          bool& bContactChanged, bool bLoadAll, SlotReading& reading,
                          SlotStates& slotStates);

// Answers one field of the contact being read.
using FieldLookup = std::function<QString(qint32 fieldId)>;
// The text of slot i for its field `code`, from the fields `field` answers; a list-view
// read (`listView`) shapes a Custom slot's field as every other. `fields` tells the
// contact manager's field types.
QString readSlot(ActFields& fields, int i, const QString& code, int base,
                 const ReadingChoice& choice, bool listView, const FieldLookup& field);
