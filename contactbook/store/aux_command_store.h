#pragma once
// The commands other programs registered with contactbook, and on which view's toolbar
// and Tools menu each appears. Kept in a small SQLite file of the user's own
// (auxcommands.sqlite in contactbook's configuration folder), not in a contact database,
// so that every database shows the same commands.

#include "contactbook/store/sqlite_statement.h"

#include <memory>
#include <QList>
#include <QString>

struct AuxCommand {
    QString name;
    QString program;
    QString workingFolder;
    QString caption;
    QString description;
    QString icon;
    QString largeIcon;
    int flags = 0;
    QList<int> toolbarViews;
    QList<int> toolsMenuViews;
};

enum class AuxPlace { Toolbar, ToolsMenu };

// Results of the registration calls: 0 success, otherwise why it was refused.
namespace AuxResult {
inline constexpr int Done = 0;
inline constexpr int NotRegistered = 1;
} // namespace AuxResult

class AuxCommandStore {
public:
    // Opens (creating when missing) the store at `path`.
    explicit AuxCommandStore(const QString& path);
    ~AuxCommandStore();

    // contactbook's own store: auxcommands.sqlite in its configuration folder.
    static QString defaultPath();

    bool exists(const QString& name) const;
    // Registers `command` (its views ignored), replacing an earlier registration of the
    // same name but keeping its views.
    void add(const AuxCommand& command);
    bool isPlaced(const QString& name, int view, AuxPlace place) const;
    // Adds or removes the command on a view; NotRegistered when the name is unknown.
    int place(const QString& name, int view, AuxPlace place, bool present);
    // Every command with its views, by name.
    QList<AuxCommand> all() const;

private:
    std::unique_ptr<SqliteConnection> m_db;
};

// Raises BookError (WrongType, TextTooLong, OutOfRange) for a name, path or view number
// that cannot be stored.
void checkAuxCommand(const AuxCommand& command);
void checkAuxCommandName(const QString& name);
void checkAuxView(int view);
