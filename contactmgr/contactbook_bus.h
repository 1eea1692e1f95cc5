#pragma once
// The names under which contactbook serves its automation objects on the session bus,
// shared by the service (contactbook) and its client (Tressaline).

#include <QString>

namespace ContactBookBus {

inline const QString service = QStringLiteral("org.tressaline.ContactBook");

inline const QString applicationPath = QStringLiteral("/org/tressaline/ContactBook/Application");
inline const QString contactPath = QStringLiteral("/org/tressaline/ContactBook/Database/Contact");
inline const QString databasePath = QStringLiteral("/org/tressaline/ContactBook/Database");
inline const QString fieldsPath = QStringLiteral("/org/tressaline/ContactBook/Fields");
inline const QString viewsPath = QStringLiteral("/org/tressaline/ContactBook/Views");
inline const QString auxCommandsPath = QStringLiteral("/org/tressaline/ContactBook/AuxCommands");
inline const QString eventsPath = QStringLiteral("/org/tressaline/ContactBook/Events");
inline const QString navigationPath = QStringLiteral("/org/tressaline/ContactBook/Navigation");

// Views are children of viewsPath ("/1" to "/6"); the list view's grid is "/2/Grid".
inline QString viewPath(int view)
{
    return viewsPath + u'/' + QString::number(view);
}
inline QString gridPath()
{
    return viewPath(2) + QStringLiteral("/Grid");
}

inline constexpr char applicationInterface[] = "org.tressaline.ContactBook.Application1";
inline constexpr char databaseInterface[] = "org.tressaline.ContactBook.Database1";
inline constexpr char contactInterface[] = "org.tressaline.ContactBook.Contact1";
inline constexpr char fieldsInterface[] = "org.tressaline.ContactBook.Fields1";
inline constexpr char viewsInterface[] = "org.tressaline.ContactBook.Views1";
inline constexpr char viewInterface[] = "org.tressaline.ContactBook.View1";
inline constexpr char gridInterface[] = "org.tressaline.ContactBook.Grid1";
inline constexpr char auxCommandsInterface[] = "org.tressaline.ContactBook.AuxCommands1";
inline constexpr char eventsInterface[] = "org.tressaline.ContactBook.Events1";
inline constexpr char navigationInterface[] = "org.tressaline.ContactBook.Navigation1";
// Error names are this prefix and the kind: "org.tressaline.ContactBook.Error.UnknownField".
inline constexpr char errorPrefix[] = "org.tressaline.ContactBook.Error.";

// Application commands.
inline constexpr qint16 commandCommitAndRefresh = 104;
inline constexpr qint16 commandClose = 150;

// View numbers.
inline constexpr int contactView = 1;
inline constexpr int contactListView = 2;
inline constexpr int firstView = 1;
inline constexpr int lastView = 6;

} // namespace ContactBookBus
