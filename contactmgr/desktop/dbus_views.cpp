#include "contactmgr/desktop/dbus_views.h"

#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/dbus_call.h"

QVariantList DBusView::call(const QString& method, const QVariantList& arguments)
{
    return callContactBook(m_path,
                           m_grid ? ContactBookBus::gridInterface : ContactBookBus::viewInterface,
                           method, arguments);
}

qint16 DBusView::Type()
{
    if (const auto known = m_catalogue->types.constFind(m_path); known != m_catalogue->types.cend())
        return *known;
    const auto type = qint16(replyInt(call(QStringLiteral("Type")), QStringLiteral("Type")));
    m_catalogue->types.insert(m_path, type);
    return type;
}

QString DBusView::GetField(qint32 fieldId)
{
    return replyText(call(QStringLiteral("GetField"), {fieldIdArgument(fieldId)}),
                     QStringLiteral("GetField"));
}

QString DBusView::GetField(qint32 fieldId, qint32 row)
{
    return replyText(call(QStringLiteral("GetFieldInRow"), {fieldIdArgument(fieldId), row}),
                     QStringLiteral("GetField"));
}

QHash<qint32, FieldAnswer> DBusView::GetFields(const QList<qint32>& fieldIds,
                                               std::optional<qint32> row)
{
    QList<QVariantList> arguments;
    for (const qint32 id : fieldIds)
        arguments.append(row ? QVariantList{fieldIdArgument(id), *row}
                             : QVariantList{fieldIdArgument(id)});
    const QList<ContactBookAnswer> answers = callContactBookAtOnce(
        m_path, m_grid ? ContactBookBus::gridInterface : ContactBookBus::viewInterface,
        row ? QStringLiteral("GetFieldInRow") : QStringLiteral("GetField"), arguments);
    QHash<qint32, FieldAnswer> fields;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        try {
            fields.insert(
                fieldIds[i],
                {replyText(answerOrThrow(answers[i]), QStringLiteral("GetField")), nullptr});
        } catch (const AppError& error) {
            fields.insert(fieldIds[i], {QString(), std::make_shared<const AppError>(error)});
        }
    }
    return fields;
}

void DBusView::SetField(qint32 fieldId, const QString& text)
{
    call(QStringLiteral("SetField"), {fieldIdArgument(fieldId), text});
}

void DBusView::AddNewContact()
{
    call(QStringLiteral("AddNewContact"));
}

QString DBusView::GetCurrentID()
{
    return replyText(call(QStringLiteral("GetCurrentID")), QStringLiteral("GetCurrentID"));
}

qint32 DBusView::GetCurrentRow()
{
    return replyInt(call(QStringLiteral("GetCurrentRow")), QStringLiteral("GetCurrentRow"));
}

std::shared_ptr<ActView> DBusView::GetGrid()
{
    QString grid = m_catalogue->grids.value(m_path);
    if (grid.isEmpty()) {
        grid = replyPath(call(QStringLiteral("GetGrid")), QStringLiteral("GetGrid"));
        m_catalogue->grids.insert(m_path, grid);
    }
    return std::make_shared<DBusView>(grid, true, m_catalogue);
}

std::shared_ptr<ActView> DBusViews::GetActive()
{
    const QVariantList reply = callContactBook(
        ContactBookBus::viewsPath, ContactBookBus::viewsInterface, QStringLiteral("GetActive"));
    return std::make_shared<DBusView>(replyPath(reply, QStringLiteral("GetActive")), false,
                                      m_catalogue);
}

std::shared_ptr<ActView> DBusViews::Create(qint16 type, const QString& name)
{
    // contactbook keeps no name for a view object: one answer serves every name.
    QString path = m_catalogue->created.value(type);
    if (path.isEmpty()) {
        const QVariantList reply =
            callContactBook(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                            QStringLiteral("Create"), {QVariant::fromValue(type), name});
        path = replyPath(reply, QStringLiteral("Create"));
        m_catalogue->created.insert(type, path);
    }
    return std::make_shared<DBusView>(path, false, m_catalogue);
}
