#pragma once
// A contact manager laid out as installed in a test's folder: its program folder bin/
// and its phone formats in share/contactbook/Phone.fmt, where Tressaline reads them.

#include "tests/support/temp_folder.h"

inline const QString PhoneFormatsFile = QStringLiteral("share/contactbook/Phone.fmt");

// Writes `lines` as the phone formats and returns the program folder it lies under.
inline QString writePhoneFormats(const TempFolder& folder, const QByteArray& lines)
{
    folder.write(PhoneFormatsFile, lines);
    return folder.file(QStringLiteral("bin"));
}
