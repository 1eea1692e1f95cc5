#pragma once
// The Exec value of a desktop entry split into its words, with the entry format's own
// escapes and quoting (a program path with blanks is written in double quotes).

#include <QString>
#include <QStringList>

// The words of `exec`, the text after "Exec=": string escapes undone ("\\s", "\\\\"),
// quoted words joined, their "\\" escapes undone, "%%" turned into "%" and other field
// codes ("%f", "%U") dropped.
QStringList desktopExecArguments(const QString& exec);
