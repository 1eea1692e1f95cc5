#pragma once
// Phone numbers written into a slot or into the contact manager are laid into the
// national mask of the contact's country, found in the contact manager's Phone.fmt.

#include "contactmgr/act_objects.h"

#include <QString>

// What phone formatting finds once and keeps.
struct PhoneFormatCache {
    // The contact manager's program folder, found on first use.
    QString sACTPath;
    // The mask of the user's own record, looked up once it is needed and kept once found.
    QString sUserPhoneFormat;
};

// The contact manager's objects that writing into a contact asks; the main window passes
// in the program's own.
struct ActObjects {
    ActView& contact;    // the contact on screen
    ActApplication& app; // the commands and the user's own record
    ActDatabase& db;     // its record pointer reads any contact's phone
    ActFields& fields;   // the field types
    PhoneFormatCache& phoneFormats;
};

// True when the contact manager reports the phone type (14) for field `code`; an empty
// code is no phone field and the contact manager is not asked.
bool isPhone(ActFields& fields, const QString& code);

// The digits of `text` laid into the mask of the contact on screen (or of the user's
// own record when the contact has none). The user's mask is kept in the cache.
QString PhoneFormat(const ActObjects& act, const QString& text);

// The mask for the contact with `contactId`, or empty text when its phone (field 35)
// is empty; "###-###-####" when Phone.fmt is missing or has no line for its country.
// Phone.fmt lies in the contact manager's data folder, found from `sACTPath` (found on
// first use and kept there).
QString GetPhoneFormat(ActDatabase& db, const QString& contactId, QString& sACTPath);
