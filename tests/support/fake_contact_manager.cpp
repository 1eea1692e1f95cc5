#include "tests/support/fake_contact_manager.h"

#include "contactbook/store/phone_number.h"
#include "platform/app_error.h"

#include <algorithm>

namespace {

using State = std::shared_ptr<FakeContactManagerState>;

AppError automationError(const QString& what)
{
    return AppError(ErrorNumber::AutomationError, QStringLiteral("Automation error: ") + what);
}

QString fieldValue(FakeContactManagerState& s, const FakeContact& contact, qint32 fieldId)
{
    if (s.fields.find(fieldId) == s.fields.end())
        throw automationError(QStringLiteral("unknown field %1").arg(fieldId));
    return contact.values.value(fieldId);
}

bool isPhoneField(const FakeContactManagerState& s, qint32 fieldId)
{
    const auto it = s.fields.find(fieldId);
    return it != s.fields.end() && it->second.type == 14;
}

// A phone is kept as "+<code> <number>" (the code kept even without a number), or as the
// number alone when it has no code.
QString keptPhone(const PhoneNumber& phone)
{
    return phone.countryCode.isEmpty() ? phone.number
                                       : u'+' + phone.countryCode + u' ' + phone.number;
}

QString firstCountryCode(const FakeContactManagerState& s, const FakeContact* contact)
{
    if (!contact)
        return QString();
    QList<qint32> ids = contact->values.keys();
    // The contact's phone first, then its other phones in field order.
    std::sort(ids.begin(), ids.end(),
              [](qint32 a, qint32 b) { return std::pair(a != 35, a) < std::pair(b != 35, b); });
    for (const qint32 id : ids) {
        const QString code = phoneFromText(contact->values.value(id)).countryCode;
        if (isPhoneField(s, id) && !code.isEmpty())
            return code;
    }
    return QString();
}

// What a view answers for a field: a phone as "[+31] 30 482 8138", as contactbook does.
QString viewValue(FakeContactManagerState& s, const FakeContact& contact, qint32 fieldId)
{
    const QString kept = fieldValue(s, contact, fieldId);
    return isPhoneField(s, fieldId) ? phoneViewText(phoneFromText(kept)) : kept;
}

class FakeView final : public ActView {
public:
    FakeView(State state, qint16 type, bool grid)
        : m_s(std::move(state)), m_type(type), m_grid(grid)
    {
    }

    qint16 Type() override { return m_type; }
    QString GetField(qint32 fieldId) override
    {
        m_s->record(fieldCall(fieldId, std::nullopt));
        return valueAt(fieldId, std::nullopt);
    }
    QString GetField(qint32 fieldId, qint32 row) override
    {
        m_s->record(fieldCall(fieldId, row));
        return valueAt(fieldId, row);
    }
    QHash<qint32, FieldAnswer> GetFields(const QList<qint32>& fieldIds,
                                         std::optional<qint32> row) override
    {
        QHash<qint32, FieldAnswer> answers;
        if (!m_s->answersFieldsAtOnce)
            return answers;
        QStringList ids;
        for (const qint32 id : fieldIds)
            ids.append(QString::number(id));
        m_s->record(QStringLiteral("GetFields ") + ids.join(u','));
        for (const qint32 id : fieldIds) {
            // Each answer is what the single call would give, its failure included.
            try {
                m_s->raiseIfFailing(fieldCall(id, row));
                answers.insert(id, {valueAt(id, row), nullptr});
            } catch (const AppError& error) {
                answers.insert(id, {QString(), std::make_shared<const AppError>(error)});
            }
        }
        return answers;
    }
    void SetField(qint32 fieldId, const QString& text) override
    {
        m_s->record(QStringLiteral("SetField %1=%2").arg(fieldId).arg(text));
        if (m_s->fields.find(fieldId) == m_s->fields.end())
            throw automationError(QStringLiteral("unknown field %1").arg(fieldId));
        FakeContact& contact = m_s->currentContact();
        if (!isPhoneField(*m_s, fieldId)) {
            contact.values.insert(fieldId, text);
            return;
        }
        const PhoneNumber phone =
            writtenPhone(text, phoneFromText(contact.values.value(fieldId)), [&] {
                const QString own = firstCountryCode(*m_s, &contact);
                return own.isEmpty() ? firstCountryCode(*m_s, m_s->contactById(m_s->userId)) : own;
            });
        contact.values.insert(fieldId, keptPhone(phone));
    }
    void AddNewContact() override
    {
        m_s->record(QStringLiteral("AddNewContact"));
        m_s->contacts.append({QStringLiteral("new-%1").arg(m_s->contacts.size() + 1), {}});
        m_s->current = int(m_s->contacts.size()) - 1;
        if (m_s->events)
            Q_EMIT m_s->events->OnContactLookupChange();
    }
    QString GetCurrentID() override
    {
        m_s->record(QStringLiteral("GetCurrentID"));
        return m_s->currentContact().id;
    }
    qint32 GetCurrentRow() override
    {
        m_s->record(QStringLiteral("GetCurrentRow"));
        if (!m_grid)
            throw automationError(QStringLiteral("not a grid"));
        return m_s->current + 1;
    }
    std::shared_ptr<ActView> GetGrid() override
    {
        m_s->record(QStringLiteral("GetGrid"));
        if (m_type != 2)
            throw automationError(QStringLiteral("view %1 has no grid").arg(m_type));
        return std::make_shared<FakeView>(m_s, m_type, true);
    }

private:
    static QString fieldCall(qint32 fieldId, std::optional<qint32> row)
    {
        return row ? QStringLiteral("GetField %1 row %2").arg(fieldId).arg(*row)
                   : QStringLiteral("GetField %1").arg(fieldId);
    }
    QString valueAt(qint32 fieldId, std::optional<qint32> row) const
    {
        if (!row)
            return viewValue(*m_s, m_s->currentContact(), fieldId);
        if (*row < 1 || *row > m_s->contacts.size())
            throw automationError(QStringLiteral("row %1 out of range").arg(*row));
        return viewValue(*m_s, m_s->contacts[*row - 1], fieldId);
    }

    State m_s;
    qint16 m_type;
    bool m_grid;
};

class FakeViews final : public ActViews {
public:
    explicit FakeViews(State state) : m_s(std::move(state)) {}
    std::shared_ptr<ActView> GetActive() override
    {
        m_s->record(QStringLiteral("GetActive"));
        return std::make_shared<FakeView>(m_s, m_s->activeView, false);
    }
    std::shared_ptr<ActView> Create(qint16 type, const QString& name) override
    {
        m_s->record(QStringLiteral("Create %1 %2").arg(type).arg(name));
        return std::make_shared<FakeView>(m_s, type, false);
    }

private:
    State m_s;
};

class FakeFields final : public ActFields {
public:
    explicit FakeFields(State state) : m_s(std::move(state)) {}
    qint32 Count() override
    {
        m_s->record(QStringLiteral("Count"));
        return qint32(m_s->fields.size());
    }
    qint32 ID(qint32 position) override
    {
        return m_s->fields.find(position) != m_s->fields.end() ? position : -1;
    }
    QString Label(qint32 position) override { return field(position).label; }
    qint32 Type(qint32 positionOrId) override
    {
        m_s->record(QStringLiteral("Type %1").arg(positionOrId));
        return field(positionOrId).type;
    }

private:
    const FakeField& field(qint32 id)
    {
        const auto it = m_s->fields.find(id);
        if (it == m_s->fields.end())
            throw automationError(QStringLiteral("unknown field %1").arg(id));
        return it->second;
    }
    State m_s;
};

class FakeDbContact final : public ActContact {
public:
    explicit FakeDbContact(State state) : m_s(state), m_fields(state) {}
    void GoTo(const QString& contactId) override
    {
        m_s->record(QStringLiteral("GoTo %1").arg(contactId));
        if (!m_s->contactById(contactId))
            throw automationError(QStringLiteral("no contact %1").arg(contactId));
        m_s->cursorContact = contactId;
    }
    QString Data(qint32 fieldId) override
    {
        m_s->record(QStringLiteral("Data %1").arg(fieldId));
        FakeContact* contact = m_s->contactById(m_s->cursorContact);
        if (!contact)
            throw automationError(QStringLiteral("no record"));
        const QString kept = fieldValue(*m_s, *contact, fieldId);
        // The database object answers a phone as "+31 30 482 8138".
        return isPhoneField(*m_s, fieldId) ? phoneDataText(phoneFromText(kept)) : kept;
    }
    ActFields& Fields() override { return m_fields; }

private:
    State m_s;
    FakeFields m_fields;
};

class FakeDatabase final : public ActDatabase {
public:
    explicit FakeDatabase(State state) : m_s(state), m_contact(state) {}
    void OpenEx(const QString& path) override
    {
        m_s->record(QStringLiteral("OpenEx %1").arg(path));
    }
    ActContact& Contact() override { return m_contact; }

private:
    State m_s;
    FakeDbContact m_contact;
};

class FakeApplication final : public ActApplication {
public:
    explicit FakeApplication(State state) : m_s(state), m_views(state) {}
    void OpenFile(const QString& path) override
    {
        m_s->record(QStringLiteral("OpenFile %1").arg(path));
    }
    QString GetOpenDBName() override
    {
        m_s->record(QStringLiteral("GetOpenDBName"));
        return m_s->openDatabase;
    }
    void Command(qint16 command) override
    {
        m_s->record(QStringLiteral("Command %1").arg(command));
        if (command == 150 && m_s->events)
            Q_EMIT m_s->events->OnActUserWantsToClose();
    }
    QString GetUserID() override
    {
        m_s->record(QStringLiteral("GetUserID"));
        return m_s->userId;
    }
    ActViews& Views() override { return m_views; }
    void LockWindowUpdate(bool locked) override
    {
        m_s->record(QStringLiteral("LockWindowUpdate %1").arg(locked ? 1 : 0));
        m_s->windowLocked = locked;
    }

private:
    State m_s;
    FakeViews m_views;
};

class FakeAuxCommands final : public ActAuxCommands {
public:
    explicit FakeAuxCommands(State state) : m_s(std::move(state)) {}
    qint32 AuxCommandExists(const QString& name) override
    {
        return result(QStringLiteral("AuxCommandExists %1").arg(name),
                      m_s->auxCommands.contains(name) ? 1 : 0);
    }
    qint32 AddAuxCommand(const QString& name, const QString& programPath,
                         const QString& workingFolder, const QString& caption,
                         const QString& description, const QString& icon, const QString& largeIcon,
                         qint16 flags) override
    {
        const qint32 r = result(QStringLiteral("AddAuxCommand %1").arg(name), 0);
        if (r == 0)
            m_s->auxCommands[name].registration = {name,      programPath,           workingFolder,
                                                   caption,   description,           icon,
                                                   largeIcon, QString::number(flags)};
        return r;
    }
    qint32 AuxCommandExistsInToolbar(qint16 view, const QString& name) override
    {
        return result(QStringLiteral("AuxCommandExistsInToolbar %1 %2").arg(view).arg(name),
                      m_s->auxCommands.value(name).toolbars.contains(view) ? 1 : 0);
    }
    qint32 AuxCommandExistsInToolsMenu(qint16 view, const QString& name) override
    {
        return result(QStringLiteral("AuxCommandExistsInToolsMenu %1 %2").arg(view).arg(name),
                      m_s->auxCommands.value(name).toolsMenus.contains(view) ? 1 : 0);
    }
    qint32 AddAuxCommandToToolbar(qint16 view, const QString& name) override
    {
        return change(QStringLiteral("AddAuxCommandToToolbar"), view, name,
                      [&](FakeAuxCommand& c) { c.toolbars.insert(view); });
    }
    qint32 RemoveAuxCommandFromToolbar(qint16 view, const QString& name) override
    {
        return change(QStringLiteral("RemoveAuxCommandFromToolbar"), view, name,
                      [&](FakeAuxCommand& c) { c.toolbars.remove(view); });
    }
    qint32 AddAuxCommandToToolsMenu(qint16 view, const QString& name) override
    {
        return change(QStringLiteral("AddAuxCommandToToolsMenu"), view, name,
                      [&](FakeAuxCommand& c) { c.toolsMenus.insert(view); });
    }
    qint32 RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name) override
    {
        return change(QStringLiteral("RemoveAuxCommandFromToolsMenu"), view, name,
                      [&](FakeAuxCommand& c) { c.toolsMenus.remove(view); });
    }

private:
    qint32 result(const QString& call, qint32 natural)
    {
        m_s->record(call);
        const QString name = call.section(u' ', 0, 0);
        return m_s->auxResults.contains(name) ? m_s->auxResults.value(name) : natural;
    }
    template <class Change>
    qint32 change(const QString& callName, qint16 view, const QString& name, Change apply)
    {
        const qint32 r = result(QStringLiteral("%1 %2 %3").arg(callName).arg(view).arg(name),
                                m_s->auxCommands.contains(name) ? 0 : 1);
        if (r == 0 && m_s->auxCommands.contains(name))
            apply(m_s->auxCommands[name]);
        return r;
    }
    State m_s;
};

} // namespace

void FakeContactManagerState::record(const QString& call)
{
    calls.append(call);
    if (onCall)
        onCall(call);
    raiseIfFailing(call);
}

void FakeContactManagerState::raiseIfFailing(const QString& call) const
{
    if (failing.contains(call))
        throw automationError(call + QStringLiteral(" failed"));
}

FakeContact& FakeContactManagerState::currentContact()
{
    if (current < 0 || current >= contacts.size())
        throw automationError(QStringLiteral("no current contact"));
    return contacts[current];
}

FakeContact* FakeContactManagerState::contactById(const QString& id)
{
    for (FakeContact& contact : contacts)
        if (contact.id == id)
            return &contact;
    return nullptr;
}

FakeEventControl::FakeEventControl(std::shared_ptr<FakeContactManagerState> state)
    : m_state(std::move(state))
{
    m_state->events = this;
}

FakeEventControl::~FakeEventControl()
{
    if (m_state->events == this)
        m_state->events = nullptr;
}

qint32 FakeEventControl::AttachEvents(qint32 flags)
{
    m_state->record(QStringLiteral("AttachEvents %1").arg(flags));
    m_attached = m_state->attachResult >= 1;
    return m_state->attachResult;
}

bool FakeEventControl::IsDatabaseOpen()
{
    m_state->record(QStringLiteral("IsDatabaseOpen"));
    return m_state->databaseOpen;
}

void FakeEventControl::DetachEvents()
{
    m_state->record(QStringLiteral("DetachEvents"));
    m_attached = false;
}

FakeContactManager::FakeContactManager() : m_state(std::make_shared<FakeContactManagerState>())
{
    setContactManager(this);
}

FakeContactManager::~FakeContactManager()
{
    setContactManager(nullptr);
}

std::unique_ptr<ActApplication> FakeContactManager::createApplication()
{
    return std::make_unique<FakeApplication>(m_state);
}

std::unique_ptr<ActDatabase> FakeContactManager::createDatabase()
{
    return std::make_unique<FakeDatabase>(m_state);
}

std::unique_ptr<ActAuxCommands> FakeContactManager::createAuxCommands()
{
    m_state->record(QStringLiteral("CreateAuxCommands"));
    return std::make_unique<FakeAuxCommands>(m_state);
}

std::unique_ptr<ActEvent> FakeContactManager::createEventControl()
{
    return std::make_unique<FakeEventControl>(m_state);
}

void FakeContactManager::addStandardFields()
{
    const std::pair<qint32, FakeField> standard[] = {
        {25, {QStringLiteral("Company"), 1}},        {26, {QStringLiteral("Contact"), 1}},
        {27, {QStringLiteral("Address 1"), 1}},      {28, {QStringLiteral("Address 2"), 1}},
        {29, {QStringLiteral("Address 3"), 1}},      {30, {QStringLiteral("City"), 1}},
        {31, {QStringLiteral("State"), 1}},          {32, {QStringLiteral("Zip"), 1}},
        {33, {QStringLiteral("Country"), 1}},        {35, {QStringLiteral("Phone"), 14}},
        {37, {QStringLiteral("Home Phone"), 14}},    {38, {QStringLiteral("Mobile Phone"), 14}},
        {40, {QStringLiteral("Birth Date"), 7}},     {41, {QStringLiteral("Salary"), 4}},
        {65, {QStringLiteral("Home Address 1"), 1}}, {66, {QStringLiteral("Home Address 2"), 1}},
        {67, {QStringLiteral("Home City"), 1}},      {68, {QStringLiteral("Home State"), 1}},
        {69, {QStringLiteral("Home Zip"), 1}},       {70, {QStringLiteral("Home Country"), 1}},
        {78, {QStringLiteral("Record Creator"), 1}}, {79, {QStringLiteral("Last Edited By"), 1}},
    };
    for (const auto& [id, field] : standard)
        m_state->fields[id] = field;
}

int FakeContactManager::addContact(const QString& id, const QHash<qint32, QString>& values)
{
    m_state->contacts.append({id, values});
    return int(m_state->contacts.size()) - 1;
}
