#pragma once
// Tressaline's own command-line options, --help and --version, answered before any
// display is opened. Every other argument is Qt's (-platform, -display, -style, ...).

#include <QString>
#include <QStringList>

// The text to print instead of starting (the usage, or the name and version), or empty
// text when the program is to start.
QString commandLineAnswer(const QStringList& arguments);
