#pragma once
// What a grab does to the ten slots of the main window, as plain functions over the
// slot texts and the undo record of the last grab: cleaning, the multi-line test,
// routing, City/State/Zip splitting, the undo record and the clear buttons.

#include "services/phone_format.h"
#include "services/service_file.h"

#include <array>
#include <functional>
#include <optional>
#include <QString>

// The main window's slot texts and the undo record of the last grab. At most three
// slots change in one grab; position 0 belongs to the slot grabbed into.
struct GrabSlots {
    SlotTexts text;
    std::array<QString, 3> sOldValue;
    std::array<qint16, 3> iOldField{-1, -1, -1}; // -1 marks an empty position
    // A fill from the page changes any of the ten slots: it records them all.
    std::optional<SlotTexts> sOldTexts;
};

inline constexpr int CitySlot = 3;
inline constexpr int StateSlot = 4;
inline constexpr int ZipSlot = 5;

// `text` without leading and trailing spaces (other blanks stay).
QString trimSpaces(const QString& text);

// `text` without the ASCII characters whose code is below `limit`, except those whose
// code appears framed by bars in `exceptions` ("|45|" keeps the hyphen). Characters
// outside ASCII always stay.
QString RemoveInvalidChar(const QString& text, qint16 limit, const QString& exceptions);

// True when `text` split at CR LF holds at least two lines that are not empty once
// their spaces are trimmed.
bool isMultiLine(const QString& text);

// Starts the undo record of a grab into `index`: only that slot is recorded.
void startGrabRecord(GrabSlots& grabSlots, int index);

// A grab of one line from the browser: cleaned of control characters and, unless nothing
// is left, routed into slot `index`. Returns the cleaned text (the new last grab). `act`
// tells a phone field and lays its number out.
QString writeBrowserGrab(GrabSlots& grabSlots, const QString& grabbed, int index,
                         const QString& fieldCode, const ActObjects& act);

// Routes grabbed text: State and Zip split over City/State/Zip while the US address
// recognition setting is on; every other slot, and all of them with it off, take the
// text through Write_Info. `fieldCode` is the code of the slot's field.
void Update_Contact_Info(GrabSlots& grabSlots, const QString& text, int index,
                         const QString& fieldCode, const ActObjects& act);

// Puts `text` into the slot, laid out as a phone number when its field is a phone field.
void Write_Info(GrabSlots& grabSlots, const QString& text, int index, const QString& fieldCode,
                const ActObjects& act);

// Splits a "City, ST 12345" line over the City, State and Zip slots for a grab into
// State (4) or Zip (5), recording what it changes besides the target slot.
void Treat_combo(GrabSlots& grabSlots, const QString& text, int index);

// Records the current text of slot `iField` at position `iPos` (0..2) of the undo record.
void Store_OldValue(GrabSlots& grabSlots, int iPos, int iField);

// Starts the undo record of a fill of every slot at once.
void startFillRecord(GrabSlots& grabSlots);

// "Undo last grab": gives every recorded slot its earlier text back and empties the record.
void restoreLastGrab(GrabSlots& grabSlots);

// The clear button: empties a slot with text; an empty slot is refilled with the value last
// read from the contact (`sFieldValue`) when the contact manager's active view is a
// contact view (1) or a contact list (2). The view type is asked only for an empty slot.
void clearGrabSlot(GrabSlots& grabSlots, int index, const std::function<qint16()>& activeViewType,
                   const QString& sFieldValue);

// "Clear all fields": empties the ten slots; the undo record stays.
void clearAllGrabSlots(GrabSlots& grabSlots);
