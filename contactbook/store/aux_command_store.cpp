#include "contactbook/store/aux_command_store.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const char* placeName(AuxPlace place)
{
    return place == AuxPlace::Toolbar ? "toolbar" : "tools";
}

void checkText(const QString& what, const QString& text, int maxLength)
{
    if (text.size() > maxLength)
        throw BookError(BookErrorKind::TextTooLong,
                        QStringLiteral("The %1 has %2 characters; at most %3 fit.")
                            .arg(what)
                            .arg(text.size())
                            .arg(maxLength));
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            throw BookError(BookErrorKind::WrongType,
                            QStringLiteral("The %1 holds a control character.").arg(what));
}

} // namespace

void checkAuxCommandName(const QString& name)
{
    if (name.trimmed().isEmpty())
        throw BookError(BookErrorKind::WrongType, QStringLiteral("A command needs a name."));
    checkText(QStringLiteral("command name"), name, 64);
}

void checkAuxView(int view)
{
    if (view < 1 || view > 6)
        throw BookError(
            BookErrorKind::OutOfRange,
            QStringLiteral("There is no view %1; views are numbered 1 to 6.").arg(view));
}

void checkAuxCommand(const AuxCommand& command)
{
    checkAuxCommandName(command.name);
    // Launched without a shell; a relative path would depend on contactbook's own folder.
    if (!QFileInfo(command.program).isAbsolute())
        throw BookError(BookErrorKind::WrongType,
                        QStringLiteral("The program of command \"%1\" must be given with its full "
                                       "path, not \"%2\".")
                            .arg(command.name, command.program));
    checkText(QStringLiteral("program path"), command.program, 1024);
    checkText(QStringLiteral("working folder"), command.workingFolder, 1024);
    checkText(QStringLiteral("caption"), command.caption, 64);
    checkText(QStringLiteral("description"), command.description, 256);
    checkText(QStringLiteral("icon path"), command.icon, 1024);
    checkText(QStringLiteral("large icon path"), command.largeIcon, 1024);
}

AuxCommandStore::AuxCommandStore(const QString& path)
{
    // The commands name programs of the user's: the file is the owner's alone.
    makePrivateFolders(QFileInfo(path).absolutePath());
    createPrivateFile(path);
    m_db = std::make_unique<SqliteConnection>(path);
    m_db->execute("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
    inTransaction(*m_db, [&] {
        m_db->execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS aux_command ("
                      "  name TEXT PRIMARY KEY COLLATE NOCASE, program TEXT NOT NULL,"
                      "  working_folder TEXT NOT NULL, caption TEXT NOT NULL,"
                      "  description TEXT NOT NULL, icon TEXT NOT NULL,"
                      "  large_icon TEXT NOT NULL, flags INTEGER NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS aux_place ("
                      "  name TEXT NOT NULL COLLATE NOCASE"
                      "    REFERENCES aux_command(name) ON DELETE CASCADE,"
                      "  view INTEGER NOT NULL CHECK (view BETWEEN 1 AND 6),"
                      "  place TEXT NOT NULL CHECK (place IN ('toolbar', 'tools')),"
                      "  PRIMARY KEY (name, view, place));"
                      "INSERT INTO schema_version (version) SELECT 1"
                      "  WHERE NOT EXISTS (SELECT 1 FROM schema_version);");
    });
}

AuxCommandStore::~AuxCommandStore() = default;

QString AuxCommandStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("contactbook/auxcommands.sqlite"));
}

bool AuxCommandStore::exists(const QString& name) const
{
    SqliteStatement query(*m_db, "SELECT 1 FROM aux_command WHERE name = ?1");
    return query.bind(1, name).step();
}

void AuxCommandStore::add(const AuxCommand& command)
{
    checkAuxCommand(command);
    inTransaction(*m_db, [&] {
        SqliteStatement write(
            *m_db, "INSERT INTO aux_command (name, program, working_folder, caption, "
                   "description, icon, large_icon, flags) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
                   "ON CONFLICT (name) DO UPDATE SET program = excluded.program, "
                   "working_folder = excluded.working_folder, caption = excluded.caption, "
                   "description = excluded.description, icon = excluded.icon, "
                   "large_icon = excluded.large_icon, flags = excluded.flags");
        write.bind(1, command.name).bind(2, command.program).bind(3, command.workingFolder);
        write.bind(4, command.caption).bind(5, command.description).bind(6, command.icon);
        write.bind(7, command.largeIcon).bind(8, qint64(command.flags)).run();
    });
}

bool AuxCommandStore::isPlaced(const QString& name, int view, AuxPlace place) const
{
    SqliteStatement query(*m_db,
                          "SELECT 1 FROM aux_place WHERE name = ?1 AND view = ?2 AND place = ?3");
    return query.bind(1, name)
        .bind(2, qint64(view))
        .bind(3, QString::fromLatin1(placeName(place)))
        .step();
}

int AuxCommandStore::place(const QString& name, int view, AuxPlace place, bool present)
{
    checkAuxView(view);
    int result = AuxResult::Done;
    inTransaction(*m_db, [&] {
        if (!exists(name)) {
            result = AuxResult::NotRegistered;
            return;
        }
        SqliteStatement change(
            *m_db, present ? "INSERT OR IGNORE INTO aux_place (name, view, place) "
                             "SELECT name, ?2, ?3 FROM aux_command WHERE name = ?1"
                           : "DELETE FROM aux_place WHERE name = ?1 AND view = ?2 AND place = ?3");
        change.bind(1, name).bind(2, qint64(view)).bind(3, QString::fromLatin1(placeName(place)));
        change.run();
    });
    return result;
}

QList<AuxCommand> AuxCommandStore::all() const
{
    QList<AuxCommand> commands;
    SqliteStatement query(*m_db, "SELECT name, program, working_folder, caption, description, "
                                 "icon, large_icon, flags FROM aux_command ORDER BY name");
    SqliteStatement places(*m_db,
                           "SELECT view, place FROM aux_place WHERE name = ?1 ORDER BY view");
    while (query.step()) {
        AuxCommand c{query.text(0),
                     query.text(1),
                     query.text(2),
                     query.text(3),
                     query.text(4),
                     query.text(5),
                     query.text(6),
                     int(query.integer(7)),
                     {},
                     {}};
        places.bind(1, c.name);
        while (places.step())
            (places.text(1) == QLatin1String("toolbar") ? c.toolbarViews : c.toolsMenuViews)
                .append(int(places.integer(0)));
        places.reset();
        commands.append(c);
    }
    return commands;
}
