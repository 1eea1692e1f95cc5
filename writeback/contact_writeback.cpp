#include "writeback/contact_writeback.h"

#include "contactmgr/field_value.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "services/phone_format.h"

namespace {

QString valueToWrite(const ActObjects& act, const QString& code, const QString& text)
{
    return isPhone(act.fields, code) ? PhoneFormat(act, text) : text;
}

// Releases the contact manager's redraw freeze however the filling ends.
class WindowUpdateLock {
public:
    explicit WindowUpdateLock(ActApplication& app) : m_app(app) { m_app.LockWindowUpdate(true); }
    ~WindowUpdateLock()
    {
        ignoreErrors([&] { m_app.LockWindowUpdate(false); });
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    ActApplication& m_app;
};

// A write goes to whatever contact is current. A message box of the phone formatting
// lets the user move to another one meanwhile: the writes meant for the first end there.
bool stillCurrent(ActView& contact, const QString& contactId)
{
    return contact.GetCurrentID() == contactId;
}

} // namespace

bool isWritableCode(const QString& code)
{
    return !code.isEmpty() && !(isNumeric(code) && toDouble(code) == 0.0);
}

void updateContact(const ActObjects& act, const WritebackSlots& shown, UpdateRecord& record)
{
    ActView& contact = act.contact;
    record = UpdateRecord{};
    record.codes = shown.code;
    record.contactId = contact.GetCurrentID();
    record.valid = true;
    for (int i = 0; i < SlotCount; ++i) {
        const QString& code = shown.code[i];
        if (!isWritableCode(code))
            continue;
        record.saved[i] =
            ignoreErrors([&] { record.sUndoValue[i] = contact.GetField(toInt32(code)); });
        const QString value = valueToWrite(act, code, shown.text[i]);
        if (!stillCurrent(contact, record.contactId)) {
            record.saved[i] = false;
            break;
        }
        ignoreErrors([&] { contact.SetField(toInt32(code), value); });
    }
    act.app.Command(104);
}

void newContact(const ActObjects& act, const WritebackSlots& shown)
{
    ActView& contact = act.contact;
    contact.AddNewContact();
    WindowUpdateLock frozen(act.app);
    const QString created = contact.GetCurrentID();
    for (int i = 0; i < SlotCount; ++i) {
        const QString& code = shown.code[i];
        if (!shown.grabEnabled[i] || !isWritableCode(code))
            continue;
        const QString value = valueToWrite(act, code, shown.text[i]);
        if (!stillCurrent(contact, created))
            break;
        contact.SetField(toInt32(code), value);
    }
    act.app.Command(104);
}

void undoUpdate(ActView& contact, ActFields& fields, const UpdateRecord& record)
{
    for (int i = 0; i < SlotCount; ++i) {
        const QString& code = record.codes[i];
        if (!record.saved[i] || !isWritableCode(code))
            continue;
        contact.SetField(toInt32(code), GetVal(fields, code, record.sUndoValue[i]));
    }
}
