#include "platform/error_message.h"

#include "platform/app_info.h"

ErrorLocation subIn(QStringView object, const char* procedure)
{
    return {object.toString(), ProcedureKind::Sub, QString::fromLatin1(procedure)};
}

ErrorLocation functionIn(QStringView object, const char* procedure)
{
    return {object.toString(), ProcedureKind::Function, QString::fromLatin1(procedure)};
}

QString errorTitle()
{
    return applicationTitle() + QStringLiteral(" error");
}

QString errorText(int number, const QString& description, const ErrorLocation& where, int line)
{
    const QString kind =
        where.kind == ProcedureKind::Sub ? QStringLiteral("Sub") : QStringLiteral("Function");
    return QStringLiteral("Error %1: '%2'\nin %3: %4 %5 - Line # %6\n\nPlease contact %7 with this "
                          "error message.")
        .arg(QString::number(number), description, where.object, kind, where.procedure,
             QString::number(line), supportAddress());
}
