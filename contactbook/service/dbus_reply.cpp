#include "contactbook/service/dbus_reply.h"

#include "contactmgr/contactbook_bus.h"

#include <QDBusArgument>
#include <QMetaType>

QString dbusErrorName(BookErrorKind kind)
{
    const char* name = "Storage";
    switch (kind) {
    case BookErrorKind::NoDatabase:
        name = "NoDatabase";
        break;
    case BookErrorKind::NotContactBook:
        name = "NotContactBook";
        break;
    case BookErrorKind::ReadOnly:
        name = "ReadOnly";
        break;
    case BookErrorKind::Locked:
        name = "Locked";
        break;
    case BookErrorKind::NewerSchema:
        name = "NewerSchema";
        break;
    case BookErrorKind::FileError:
        name = "FileError";
        break;
    case BookErrorKind::UnknownField:
        name = "UnknownField";
        break;
    case BookErrorKind::ReadOnlyField:
        name = "ReadOnlyField";
        break;
    case BookErrorKind::TextTooLong:
        name = "TextTooLong";
        break;
    case BookErrorKind::WrongType:
        name = "WrongType";
        break;
    case BookErrorKind::OutOfRange:
        name = "OutOfRange";
        break;
    case BookErrorKind::NoContact:
        name = "NoContact";
        break;
    case BookErrorKind::UnknownCommand:
        name = "UnknownCommand";
        break;
    case BookErrorKind::Storage:
        name = "Storage";
        break;
    case BookErrorKind::Cancelled:
        name = "Cancelled";
        break;
    }
    return QLatin1String(ContactBookBus::errorPrefix) + QLatin1String(name);
}

int fieldIdArgument(const QDBusVariant& argument)
{
    const QVariant value = argument.variant();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const int id = value.toInt(&ok);
        if (ok)
            return id;
        break;
    }
    case QMetaType::QString: {
        bool ok = false;
        const int id = value.toString().trimmed().toInt(&ok);
        if (ok)
            return id;
        throw BookError(BookErrorKind::WrongType,
                        QStringLiteral("A field id must be a whole number; \"%1\" is not one.")
                            .arg(value.toString().left(40)));
    }
    default:
        break;
    }
    throw BookError(BookErrorKind::WrongType,
                    QStringLiteral("A field id must be a 4-byte integer or its decimal text, not "
                                   "a value of D-Bus type %1.")
                        .arg(QString::fromLatin1(value.metaType().name())));
}
