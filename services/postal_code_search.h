#pragma once
// The postal-code search service takes its query only as a form post. Its address
// (host and path, no scheme, no query) is a setting with a build default.

#include <QString>

QString postalCodeSearchAddress();

// True when a service URL contains the postal-code search address followed by "?",
// compared without regard to case: such a service is reached by form post.
bool isPostalCodeSearch(const QString& url);
