#pragma once
// Phone numbers written into a slot or into the contact manager are laid into the
// national mask of the contact's country, found in the contact manager's Phone.fmt.

#include <QString>

// The contact manager's program folder, found on first use.
extern QString sACTPath;
// The mask of the user's own record, looked up once it is needed and kept once found.
extern QString sUserPhoneFormat;

// True when the contact manager reports the phone type (14) for field `code`; an empty
// code is no phone field and the contact manager is not asked.
bool isPhone(const QString& code);

// The digits of `text` laid into the mask of the contact on screen (or of the user's
// own record when the contact has none).
QString PhoneFormat(const QString& text);

// The mask for the contact with `contactId`, or empty text when its phone (field 35)
// is empty; "###-###-####" when Phone.fmt is missing or has no line for its country.
QString GetPhoneFormat(const QString& contactId);
