#pragma once
// Writes cards as vCard 3.0 (the default: what servers and most address books accept) or
// 4.0, CR LF line ends, lines folded at 75 octets without splitting a UTF-8 character.

#include "contactbook/vcard/vcard_card.h"

#include <QByteArray>

QByteArray writeVCard(const VCardCard& card, VCardVersion version = VCardVersion::V30);
// One property as an unfolded content line of `version`, without line end (also how a
// kept property is stored with its contact).
QByteArray vcardContentLine(const VCardProperty& property, VCardVersion version);
