#include "contactbook/model/contact_book.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"

ContactBook::ContactBook(QObject* parent) : QObject(parent) {}

ContactBook::~ContactBook()
{
    if (m_store)
        saveState();
}

QString ContactBook::path() const
{
    return m_store ? m_store->path() : QString();
}

ContactStore& ContactBook::store() const
{
    if (!m_store)
        throw BookError(BookErrorKind::NoDatabase, QStringLiteral("No database is open."));
    return *m_store;
}

void ContactBook::open(const QString& path)
{
    adopt(ContactStore::open(path));
}

void ContactBook::create(const QString& path)
{
    adopt(ContactStore::create(path));
}

void ContactBook::adopt(std::unique_ptr<ContactStore> store)
{
    close();
    m_store = std::move(store);
    m_lookupText.clear();
    m_lookup = m_store->contactIds();
    const qint64 remembered = m_store->setting(QStringLiteral("current_id")).toLongLong();
    m_row = m_lookup.isEmpty() ? 0 : qMax(1, int(m_lookup.indexOf(remembered)) + 1);
    const int view = m_store->setting(QStringLiteral("active_view")).toInt();
    m_activeView = view >= 1 && view <= 6 ? view : 1;
    Q_EMIT databaseOpened();
}

void ContactBook::saveState()
{
    // Where the user was is a convenience; a failure to keep it loses nothing else.
    try {
        m_store->setSetting(QStringLiteral("current_id"), QString::number(currentId()));
        m_store->setSetting(QStringLiteral("active_view"), QString::number(m_activeView));
    } catch (const BookError&) {
    }
}

void ContactBook::close()
{
    if (!m_store)
        return;
    saveState();
    m_store.reset();
    m_lookup.clear();
    m_lookupText.clear();
    m_row = 0;
    Q_EMIT databaseClosed();
}

void ContactBook::setLookup(const QString& text)
{
    const qint64 current = currentId();
    m_lookup = store().contactIds(text);
    m_lookupText = text.trimmed();
    const int row = int(m_lookup.indexOf(current)) + 1;
    m_row = m_lookup.isEmpty() ? 0 : qMax(1, row);
    Q_EMIT lookupChanged();
}

qint64 ContactBook::currentId() const
{
    return m_row > 0 ? m_lookup[m_row - 1] : 0;
}

qint64 ContactBook::idAtRow(int row) const
{
    store();
    if (row < 1 || row > rowCount())
        throw BookError(BookErrorKind::OutOfRange,
                        rowCount() == 0
                            ? QStringLiteral("Row %1 does not exist; the lookup is empty.").arg(row)
                            : QStringLiteral("Row %1 does not exist; the lookup has rows 1 to %2.")
                                  .arg(row)
                                  .arg(rowCount()));
    return m_lookup[row - 1];
}

void ContactBook::goToRow(int row)
{
    idAtRow(row);
    if (row == m_row)
        return;
    m_row = row;
    Q_EMIT currentMoved(QString::number(currentId()));
}

void ContactBook::goToId(qint64 id)
{
    int row = int(m_lookup.indexOf(id)) + 1;
    if (row == 0) {
        if (!store().contains(id))
            throw BookError(BookErrorKind::NoContact,
                            QStringLiteral("There is no contact with id %1.").arg(id));
        setLookup(QString());
        row = int(m_lookup.indexOf(id)) + 1;
    }
    goToRow(row);
}

void ContactBook::setActiveView(int view)
{
    if (view < 1 || view > 6)
        throw BookError(
            BookErrorKind::OutOfRange,
            QStringLiteral("There is no view %1; views are numbered 1 to 6.").arg(view));
    if (view == m_activeView)
        return;
    m_activeView = view;
    Q_EMIT activeViewChanged(view);
}

void ContactBook::requireContact() const
{
    store();
    if (m_row == 0)
        throw BookError(BookErrorKind::NoContact,
                        QStringLiteral("There is no current contact; the lookup is empty."));
}

namespace {

void requireField(int fieldId)
{
    if (!findField(fieldId))
        throw BookError(BookErrorKind::UnknownField,
                        QStringLiteral("There is no contact field with id %1.").arg(fieldId));
}

} // namespace

QString ContactBook::field(int fieldId) const
{
    requireField(fieldId);
    requireContact();
    return m_store->value(currentId(), fieldId);
}

QString ContactBook::fieldInRow(int fieldId, int row) const
{
    requireField(fieldId);
    return m_store->value(idAtRow(row), fieldId);
}

void ContactBook::setField(int fieldId, const QString& text)
{
    requireContact();
    const qint64 id = currentId();
    m_store->setValue(id, fieldId, text, editorName());
    Q_EMIT contactChanged(QString::number(id), fieldId);
}

void ContactBook::setPhone(int fieldId, const PhoneNumber& phone)
{
    requireContact();
    const qint64 id = currentId();
    m_store->setPhone(id, fieldId, phone, editorName());
    Q_EMIT contactChanged(QString::number(id), fieldId);
}

qint64 ContactBook::addNewContact()
{
    const qint64 id = store().addContact(editorName());
    m_lookup.append(id);
    m_row = rowCount();
    Q_EMIT lookupChanged();
    return id;
}

QString ContactBook::removalRefusal() const
{
    requireContact();
    if (QString::number(currentId()) != userId())
        return {};
    const QString name = m_store->value(currentId(), FieldId::Contact);
    return QStringLiteral("%1 is your own record and cannot be deleted: contactbook signs the "
                          "contacts you add and change with its name, new phones take its "
                          "country code, and the programs working with contactbook read it "
                          "as you.")
        .arg(name.isEmpty() ? QStringLiteral("This contact") : u'"' + name + u'"');
}

void ContactBook::removeCurrentContact()
{
    if (const QString refusal = removalRefusal(); !refusal.isEmpty())
        throw BookError(BookErrorKind::ReadOnly, refusal);
    m_store->removeContact(currentId());
    m_lookup.removeAt(m_row - 1);
    m_row = qMin(m_row, rowCount());
    Q_EMIT lookupChanged();
    if (m_row > 0)
        Q_EMIT currentMoved(QString::number(currentId()));
}

QString ContactBook::userId() const
{
    return store().setting(QStringLiteral("user_id"));
}

QString ContactBook::editorName() const
{
    const qint64 user = userId().toLongLong();
    const QString name = user > 0 ? m_store->value(user, FieldId::Contact) : QString();
    return name.isEmpty() ? qEnvironmentVariable("USER") : name;
}
