#pragma once
// Building a service's lookup request from the field slots: the GET address, and the
// self-submitting page of a form-post service.

#include "services/service_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

// The text with the accent table applied: é, è, ê, ë, à, â, ä, ì, ï, î, ò, ö, ô, ù, ü, û
// (either case) become the plain lower-case letter; nothing else changes.
QString Remove_Accents(const QString& text);

// The value sent for `country`: its entry in section "Countries" of `countryFile` (the
// settings file for a service without one), else `serviceFile`'s "DefaultCountry", else "US".
QString Get_Country(const QString& country, const QString& countryFile, const QString& serviceFile);

// "http://" in front of every address that does not begin with "http://" or "https://"
// (either case), so a service file can never make the opener start a local file or a program.
QString withWebScheme(const QString& url);

// The request address: the service's URL followed by "variable=value" for each slot
// the service sends and that is not empty. Values are percent-encoded, so that a "&",
// "#", "=", "+", "%" or blank inside one reaches the site as that value; the variable
// names and the URL stay as written.
QString buildRequestAddress(const QString& url, const QString& serviceFile, const SlotTexts& texts,
                            const QString& countryPath);

// The request as an address: a "%" of the service's own text that starts no "%XX" escape
// becomes "%25" and valid escapes stay, so nothing is encoded twice; blanks and other
// characters an address cannot hold are encoded as a browser encodes them.
QUrl requestUrl(const QString& request);

// Hands the request to the desktop's opener.
void openRequest(const QString& request);

// A form post: the address posted to and the fields, in slot order, as they are sent.
struct FormPost {
    QString action;
    QList<std::pair<QString, QString>> fields;
};
FormPost formPostRequest(const QString& serviceFile, const SlotTexts& texts,
                         const QString& postalCodeSearchAddress);

// The form-post page for the postal-code search address, as CR LF lines.
QByteArray postPageBytes(const QString& serviceFile, const SlotTexts& texts,
                         const QString& postalCodeSearchAddress);

// The page's file name in the program folder.
inline const QString PostPageName = QStringLiteral("~10936986498598137458976958.htm");
