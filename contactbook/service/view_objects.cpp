#include "contactbook/service/view_objects.h"

#include "contactbook/service/dbus_reply.h"
#include "contactmgr/contactbook_bus.h"

namespace {

void checkView(int view)
{
    if (view < ContactBookBus::firstView || view > ContactBookBus::lastView)
        throw BookError(
            BookErrorKind::OutOfRange,
            QStringLiteral("There is no view %1; views are numbered 1 to 6.").arg(view));
}

QString currentId(const ContactBook& book)
{
    if (book.currentRow() == 0) {
        book.store();
        throw BookError(BookErrorKind::NoContact,
                        QStringLiteral("There is no current contact; the lookup is empty."));
    }
    return QString::number(book.currentId());
}

} // namespace

ViewsObject::ViewsObject(ContactBook& book, QObject* parent) : QObject(parent), m_book(book) {}

QDBusObjectPath ViewsObject::GetActive()
{
    return QDBusObjectPath(ContactBookBus::viewPath(m_book.activeView()));
}

QDBusObjectPath ViewsObject::Create(qint16 type, const QString& name)
{
    Q_UNUSED(name); // the caller's own label for the view object; contactbook keeps none
    return answer(*this, [&] {
        checkView(type);
        return QDBusObjectPath(ContactBookBus::viewPath(type));
    });
}

ViewObject::ViewObject(ContactBook& book, int view, QObject* parent)
    : QObject(parent), m_book(book), m_view(view)
{
}

void ViewObject::requireContactView() const
{
    if (m_view != ContactBookBus::contactView && m_view != ContactBookBus::contactListView)
        throw BookError(
            BookErrorKind::OutOfRange,
            QStringLiteral("View %1 holds no contact fields; use view 1 or 2.").arg(m_view));
}

qint16 ViewObject::Type()
{
    return qint16(m_view);
}

QString ViewObject::GetField(const QDBusVariant& fieldId)
{
    return answer(*this, [&] {
        requireContactView();
        return m_book.field(fieldIdArgument(fieldId));
    });
}

void ViewObject::SetField(const QDBusVariant& fieldId, const QString& text)
{
    answer(*this, [&] {
        requireContactView();
        m_book.setField(fieldIdArgument(fieldId), text);
    });
}

void ViewObject::AddNewContact()
{
    answer(*this, [&] {
        requireContactView();
        m_book.addNewContact();
    });
}

QString ViewObject::GetCurrentID()
{
    return answer(*this, [&] {
        requireContactView();
        return currentId(m_book);
    });
}

QDBusObjectPath ViewObject::GetGrid()
{
    return answer(*this, [&] {
        if (m_view != ContactBookBus::contactListView)
            throw BookError(BookErrorKind::OutOfRange,
                            QStringLiteral("Only the contact list (view 2) has a grid; this is "
                                           "view %1.")
                                .arg(m_view));
        return QDBusObjectPath(ContactBookBus::gridPath());
    });
}

GridObject::GridObject(ContactBook& book, QObject* parent) : QObject(parent), m_book(book) {}

qint16 GridObject::Type()
{
    return ContactBookBus::contactListView;
}

QString GridObject::GetField(const QDBusVariant& fieldId)
{
    return answer(*this, [&] { return m_book.field(fieldIdArgument(fieldId)); });
}

QString GridObject::GetFieldInRow(const QDBusVariant& fieldId, int row)
{
    return answer(*this, [&] { return m_book.fieldInRow(fieldIdArgument(fieldId), row); });
}

void GridObject::SetField(const QDBusVariant& fieldId, const QString& text)
{
    answer(*this, [&] { m_book.setField(fieldIdArgument(fieldId), text); });
}

void GridObject::AddNewContact()
{
    answer(*this, [&] { m_book.addNewContact(); });
}

QString GridObject::GetCurrentID()
{
    return answer(*this, [&] { return currentId(m_book); });
}

int GridObject::GetCurrentRow()
{
    return answer(*this, [&] {
        currentId(m_book);
        return m_book.currentRow();
    });
}
