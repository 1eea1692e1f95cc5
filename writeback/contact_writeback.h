#pragma once
// Writing the field slots into the contact manager: updating the current contact (with
// the values it held kept for one undo), filling a new contact, and undoing an update.

#include "services/phone_format.h"
#include "state/slot_texts.h"

#include <array>

// What the main window shows: per slot its text, its field code and whether it can grab.
struct WritebackSlots {
    SlotTexts text;
    SlotTexts code;
    std::array<bool, SlotCount> grabEnabled{};
};

// The values an update replaced, and what they belong to, so that an undo never writes
// them into another contact or into other fields.
struct UpdateRecord {
    SlotTexts sUndoValue;
    // The slots whose old value could be read: only these are written back.
    std::array<bool, SlotCount> saved{};
    SlotTexts codes;
    QString contactId;
    bool valid = false;
};

// True when the code names a field to write (not empty and not 0, "_None").
bool isWritableCode(const QString& code);

// Writes every slot that has a field code into `act.contact`, phones laid into their
// mask, keeping each field's old value in `record` first. A failing read or write of one
// slot is skipped silently. Command 104 follows.
void updateContact(const ActObjects& act, const WritebackSlots& shown, UpdateRecord& record);

// Adds a contact and fills it with every slot that can grab and has a field code, the
// contact manager's window frozen meanwhile (released on every way out). Raises the
// first failing call's error.
void newContact(const ActObjects& act, const WritebackSlots& shown);

// Writes the kept values back (phone values without their bracketed country part, as
// `fields` types them), for the slots whose old value was read. Raises the first
// failing write's error.
void undoUpdate(ActView& contact, ActFields& fields, const UpdateRecord& record);
