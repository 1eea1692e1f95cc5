#pragma once
// The one error contactbook raises for a refused request or a failed storage step:
// a kind (which the automation service turns into a D-Bus error name) and a message
// that says what went wrong in words a user understands.

#include <QString>
#include <stdexcept>

enum class BookErrorKind {
    NoDatabase,     // no database is open
    NotContactBook, // the file is not a contactbook database (or not SQLite at all)
    ReadOnly,       // the file cannot be written
    Locked,         // another program holds the database
    NewerSchema,    // made by a newer contactbook
    FileError,      // missing, cannot be created, I/O error
    UnknownField,   // no field with this id or position
    ReadOnlyField,  // a field contactbook keeps itself
    TextTooLong,    // longer than the field allows
    WrongType,      // a value or argument of the wrong kind
    OutOfRange,     // row, position or view number outside its range
    NoContact,      // no contact with this id, or no current contact
    UnknownCommand, // an application command number contactbook does not know
    Storage,        // SQLite reported an error
    Cancelled,      // the user cancelled a long write; nothing was changed
};

class BookError : public std::runtime_error {
public:
    BookError(BookErrorKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
    {
    }
    BookErrorKind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

private:
    BookErrorKind m_kind;
    QString m_message;
};
