#pragma once
// A trapped procedure wraps its body in trapErrors(): any error ends the body and is
// shown as the common error message; the procedure then returns what it had so far.
//
//     QString Get_Home_Number(const QString& address) {
//         QString result;
//         trapErrors(functionIn(u"frmMain", "Get_Home_Number"), [&] { ... });
//         return result;
//     }

#include "platform/app_error.h"
#include "platform/error_message.h"

#include <exception>
#include <new>
#include <stdexcept>

// Shows the common error message for an error caught at `where`.
void reportError(const ErrorLocation& where, int number, const QString& description, int line);

// Turns any exception into the number, description and line of the message.
void reportCurrentException(const ErrorLocation& where);

// Runs `body`; on an error shows the common message. True when the body ran to its end.
template <class Body> bool trapErrors(const ErrorLocation& where, Body&& body)
{
    try {
        body();
        return true;
    } catch (...) {
        reportCurrentException(where);
        return false;
    }
}

// Runs `body` and ignores any error it raises (for steps whose errors are ignored).
template <class Body> bool ignoreErrors(Body&& body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}
