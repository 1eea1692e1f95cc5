#pragma once
// In-process test double of the contact manager: contacts, fields, views, auxiliary
// commands and events in memory, a log of every call, and failures on demand.

#include "contactmgr/act_objects.h"

#include <functional>
#include <map>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

struct FakeField {
    QString label;
    qint32 type = 1;
};

struct FakeContact {
    QString id;
    // A phone field (type 14) holds "+<code> <number>", or the number alone without a code;
    // views answer it as "[+<code>] <number>", as contactbook does.
    QHash<qint32, QString> values;
};

struct FakeAuxCommand {
    QStringList registration; // the eight arguments of AddAuxCommand, as text
    QSet<qint16> toolbars;
    QSet<qint16> toolsMenus;
};

class FakeEventControl;

// The shared state behind every object the fake hands out.
struct FakeContactManagerState {
    std::map<qint32, FakeField> fields; // by id == position
    QList<FakeContact> contacts;
    int current = 0; // index into contacts
    qint16 activeView = 1;
    QString userId;
    QString openDatabase = QStringLiteral("/home/user/contacts.dbf");
    QString cursorContact; // oActDB.Contact.GoTo's record pointer
    bool windowLocked = false;

    QMap<QString, FakeAuxCommand> auxCommands;
    QHash<QString, qint32> auxResults; // call name -> forced result (e.g. "AddAuxCommand" -> 5)

    QStringList calls;     // "GetField 27", "SetField 27=Main St", "Command 104", ...
    QSet<QString> failing; // calls (as logged) that raise an automation error
    std::function<void(const QString& call)> onCall; // runs after a call is logged

    FakeEventControl* events = nullptr;
    qint32 attachResult = 1;
    bool databaseOpen = true;
    // Whether views answer GetFields (as contactbook does); without it every field is
    // read on its own.
    bool answersFieldsAtOnce = false;

    // Logs `call`, runs onCall, raises when it is listed in `failing`.
    void record(const QString& call);
    // Raises when `call` is listed in `failing`.
    void raiseIfFailing(const QString& call) const;
    FakeContact& currentContact();
    FakeContact* contactById(const QString& id);
};

class FakeEventControl final : public ActEvent {
    Q_OBJECT
public:
    explicit FakeEventControl(std::shared_ptr<FakeContactManagerState> state);
    ~FakeEventControl() override;
    qint32 AttachEvents(qint32 flags) override;
    bool IsDatabaseOpen() override;
    void DetachEvents() override;
    bool attached() const { return m_attached; }

private:
    std::shared_ptr<FakeContactManagerState> m_state;
    bool m_attached = false;
};

class FakeContactManager final : public ContactManager {
public:
    // Installs itself as the contact manager in use until destroyed.
    FakeContactManager();
    ~FakeContactManager() override;
    FakeContactManager(const FakeContactManager&) = delete;
    FakeContactManager& operator=(const FakeContactManager&) = delete;

    std::unique_ptr<ActApplication> createApplication() override;
    std::unique_ptr<ActDatabase> createDatabase() override;
    std::unique_ptr<ActAuxCommands> createAuxCommands() override;
    std::unique_ptr<ActEvent> createEventControl() override;

    FakeContactManagerState& state() { return *m_state; }
    // A field catalogue like contactbook's: the address, phone and name fields and a few more.
    void addStandardFields();
    // Adds a contact and returns its index.
    int addContact(const QString& id, const QHash<qint32, QString>& values);
    // The last event control handed out (to fire events through it).
    FakeEventControl* events() { return m_state->events; }

private:
    std::shared_ptr<FakeContactManagerState> m_state;
};
