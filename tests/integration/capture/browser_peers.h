#pragma once
// The real browsers of the tests, Chromium and Firefox ESR, each in a private profile with
// no first-run pages and no connection beyond the loopback.

#include <ostream>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

enum class Browser { Chromium, Firefox };

// "Chromium" or "Firefox", for test names and messages.
QString browserName(Browser browser);
// For GoogleTest's messages.
inline void PrintTo(Browser browser, std::ostream* out)
{
    *out << browserName(browser).toStdString();
}
QString browserProgram(Browser browser);
// What the browser appends to a page's title in its window title.
QString browserTitleSuffix(Browser browser);
// Prepares a private profile in `profileFolder` and returns the browser's arguments for it
// (the address to open follows them), the window placed at `frame` where the browser
// takes a place from its command line or profile.
QStringList browserArguments(Browser browser, const QString& profileFolder, const QRect& frame);
// `environment` for the browser: `home` for the user's home, X11 only.
QProcessEnvironment browserEnvironment(QProcessEnvironment environment, const QString& home);
