#include "dbus_views.h"

#include "contactbook_bus.h"
#include "dbus_call.h"

QVariantList DBusView::call(const QString& method, const QVariantList& arguments)
{
    return callContactBook(m_path,
                           m_grid ? ContactBookBus::gridInterface : ContactBookBus::viewInterface,
                           method, arguments);
}

qint16 DBusView::Type()
{
    return qint16(replyInt(call(QStringLiteral("Type")), QStringLiteral("Type")));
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
    return std::make_shared<DBusView>(
        replyPath(call(QStringLiteral("GetGrid")), QStringLiteral("GetGrid")), true);
}

std::shared_ptr<ActView> DBusViews::GetActive()
{
    const QVariantList reply = callContactBook(
        ContactBookBus::viewsPath, ContactBookBus::viewsInterface, QStringLiteral("GetActive"));
    return std::make_shared<DBusView>(replyPath(reply, QStringLiteral("GetActive")), false);
}

std::shared_ptr<ActView> DBusViews::Create(qint16 type, const QString& name)
{
    const QVariantList reply =
        callContactBook(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                        QStringLiteral("Create"), {QVariant::fromValue(type), name});
    return std::make_shared<DBusView>(replyPath(reply, QStringLiteral("Create")), false);
}
