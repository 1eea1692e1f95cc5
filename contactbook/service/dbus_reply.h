#pragma once
// How the automation objects answer: a refused request becomes a D-Bus error named
// after its kind with a message in words; field ids arrive as integers or decimal text.

#include "contactbook/store/book_error.h"

#include <QDBusContext>
#include <QDBusVariant>

// "org.tressaline.ContactBook.Error." followed by the kind's name.
QString dbusErrorName(BookErrorKind kind);

// The field id in `argument`: a D-Bus integer, or a text holding a decimal integer.
// Raises BookError (WrongType) for anything else.
int fieldIdArgument(const QDBusVariant& argument);

// Runs `body` for a D-Bus call; a BookError becomes the call's error reply (the
// returned value is then not sent).
template <class Body> auto answer(QDBusContext& call, Body&& body) -> decltype(body())
{
    using Result = decltype(body());
    try {
        return body();
    } catch (const BookError& error) {
        if (call.calledFromDBus())
            call.sendErrorReply(dbusErrorName(error.kind()), error.message());
        else
            throw;
    }
    if constexpr (!std::is_void_v<Result>)
        return Result();
}
