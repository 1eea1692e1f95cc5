#pragma once
// Which browser started the host, read from the arguments the browser gives a native
// messaging host; nothing when they do not name our extension.

#include <optional>
#include <QString>
#include <QStringList>

// `arguments` without the program's name. Chromium passes the caller's origin; Firefox the
// host manifest's path and the extension's id. Returns "chromium" or "firefox".
std::optional<QString> callingBrowser(const QStringList& arguments);
