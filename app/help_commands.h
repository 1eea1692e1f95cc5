#pragma once
// The Help menu's two commands: the online help page and the user's manual, both handed
// to the desktop's opener. Neither looks at whether the opener succeeded.

#include <QString>

// The manual's file name in the program folder.
inline const QString ManualFileName = QStringLiteral("Tressaline_manual.pdf");

// Opens the online help page (the "OnlineHelp" setting) in the default browser.
void openOnlineHelp();
// Opens the program folder's user's manual with the default PDF viewer.
void openManual();
