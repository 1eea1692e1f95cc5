#pragma once
// The common error message of every trapped procedure, built in one place.

#include <QString>

enum class ProcedureKind { Sub, Function };

// Where a trapped procedure lives: "in frmMain: Sub cmdGO_Click".
struct ErrorLocation {
    QString object;
    ProcedureKind kind;
    QString procedure;
};

// The location of a Sub or a Function of `object` ("frmMain", "frmEdit", ...), so that
// each trapped procedure names itself in one short line.
ErrorLocation subIn(QStringView object, const char* procedure);
ErrorLocation functionIn(QStringView object, const char* procedure);

// "<application title> error"
QString errorTitle();

// "Error N: 'description'", the location line with its line number, and the support line.
QString errorText(int number, const QString& description, const ErrorLocation& where, int line);
