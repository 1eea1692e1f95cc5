#pragma once
// Names and addresses that the build supplies and every part of the program shares.

#include <QString>

// "Tressaline": window captions, message box titles, the settings store's application name.
QString applicationTitle();

// The address named in the support line of every error message.
QString supportAddress();

// Version of this build, e.g. "2.0.2".
QString applicationVersion();
