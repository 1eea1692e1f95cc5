#pragma once
// The contact manager as Tressaline sees it: its automation objects and its event
// control. Every call may fail (a contact manager that is gone, a bad argument, a
// timeout); a failure raises AppError, which the caller's error trap reports.

#include "platform/app_error.h"

#include <memory>
#include <optional>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// What reading one field gave: its text, or the error reading it raised.
struct FieldAnswer {
    QString text;
    std::shared_ptr<const AppError> error; // set when the read failed
};

// A view of the contact manager, its list view's grid, or the grid itself.
class ActView {
public:
    virtual ~ActView() = default;
    // 1 contact view, 2 contact list; other numbers for the other views.
    virtual qint16 Type() = 0;
    // The field of the current contact, as text.
    virtual QString GetField(qint32 fieldId) = 0;
    // Grid: the field of the contact in `row`.
    virtual QString GetField(qint32 fieldId, qint32 row) = 0;
    // Several fields of the current contact (of `row`, in a grid) asked at once, for a
    // reader that needs them all. A view that cannot ask at once answers nothing, and
    // the reader asks for each field alone.
    virtual QHash<qint32, FieldAnswer> GetFields(const QList<qint32>& fieldIds,
                                                 std::optional<qint32> row) = 0;
    virtual void SetField(qint32 fieldId, const QString& text) = 0;
    // Creates an empty contact and makes it the current one.
    virtual void AddNewContact() = 0;
    virtual QString GetCurrentID() = 0;
    // Grid: the current contact's row.
    virtual qint32 GetCurrentRow() = 0;
    // List view: its grid.
    virtual std::shared_ptr<ActView> GetGrid() = 0;
};

class ActViews {
public:
    virtual ~ActViews() = default;
    virtual std::shared_ptr<ActView> GetActive() = 0;
    virtual std::shared_ptr<ActView> Create(qint16 type, const QString& name) = 0;
};

// The contact field collection, addressed by position; a position and a field id
// address the same field, and a vacant position has the id -1.
class ActFields {
public:
    virtual ~ActFields() = default;
    // Number of occupied positions.
    virtual qint32 Count() = 0;
    virtual qint32 ID(qint32 position) = 0;
    virtual QString Label(qint32 position) = 0;
    // Type code of a field (14 = phone), by position or id.
    virtual qint32 Type(qint32 positionOrId) = 0;
};

// oActDB.Contact: a record pointer of its own over the database, and the field collection.
class ActContact {
public:
    virtual ~ActContact() = default;
    // Moves only this object's record pointer, not the contact manager's screen.
    virtual void GoTo(const QString& contactId) = 0;
    virtual QString Data(qint32 fieldId) = 0;
    virtual ActFields& Fields() = 0;
};

class ActDatabase {
public:
    virtual ~ActDatabase() = default;
    virtual void OpenEx(const QString& path) = 0;
    virtual ActContact& Contact() = 0;
};

class ActApplication {
public:
    virtual ~ActApplication() = default;
    virtual void OpenFile(const QString& path) = 0;
    virtual QString GetOpenDBName() = 0;
    // 104: commit the written fields and refresh the views; 150: close the contact manager.
    virtual void Command(qint16 command) = 0;
    virtual QString GetUserID() = 0;
    virtual ActViews& Views() = 0;
    // Stops and restarts the redrawing of the contact manager's window while a new
    // contact is filled.
    virtual void LockWindowUpdate(bool locked) = 0;
};

// The contact manager's toolbar buttons and Tools-menu items for other programs' commands.
class ActAuxCommands {
public:
    virtual ~ActAuxCommands() = default;
    virtual qint32 AuxCommandExists(const QString& name) = 0;
    virtual qint32 AddAuxCommand(const QString& name, const QString& programPath,
                                 const QString& workingFolder, const QString& caption,
                                 const QString& description, const QString& icon,
                                 const QString& largeIcon, qint16 flags) = 0;
    virtual qint32 AuxCommandExistsInToolbar(qint16 view, const QString& name) = 0;
    virtual qint32 AuxCommandExistsInToolsMenu(qint16 view, const QString& name) = 0;
    virtual qint32 AddAuxCommandToToolbar(qint16 view, const QString& name) = 0;
    virtual qint32 RemoveAuxCommandFromToolbar(qint16 view, const QString& name) = 0;
    virtual qint32 AddAuxCommandToToolsMenu(qint16 view, const QString& name) = 0;
    virtual qint32 RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name) = 0;
};

// The event control: attaches to the contact manager and relays its five events.
class ActEvent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // 1 or more: connected. 0 or less: no contact manager answered, or no database open.
    virtual qint32 AttachEvents(qint32 flags) = 0;
    // Asked after a failed attach: false when no database is open (or nothing runs).
    virtual bool IsDatabaseOpen() = 0;
    virtual void DetachEvents() = 0;

Q_SIGNALS:
    void OnContactChange(const QString& text);
    void OnContactPosChange(const QString& text);
    void OnContactLookupChange();
    void OnDatabaseClose();
    void OnActUserWantsToClose();
};

// Creates the objects; one production implementation (D-Bus) and one test double.
class ContactManager {
public:
    virtual ~ContactManager() = default;
    virtual std::unique_ptr<ActApplication> createApplication() = 0;
    virtual std::unique_ptr<ActDatabase> createDatabase() = 0;
    virtual std::unique_ptr<ActAuxCommands> createAuxCommands() = 0;
    virtual std::unique_ptr<ActEvent> createEventControl() = 0;
};

// The contact manager in use: the one a test installed, else the desktop's (D-Bus, once
// installDesktopAdapters() ran), else one whose objects cannot be created.
ContactManager& contactManager();
// Installs `replacement` (not owned); nullptr restores the D-Bus one.
void setContactManager(ContactManager* replacement);
// The desktop part's own contact manager (not owned), which setContactManager(nullptr)
// restores.
void setDesktopContactManager(ContactManager* desktop);
