#pragma once
// One method call to contactbook on the session bus, with a timeout: a failed, refused
// or unanswered call raises AppError (440) whose description names the call and why.

#include "platform/app_error.h"

#include <memory>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QVariantList>

// How long a call may take before it counts as failed.
inline constexpr int contactBookCallTimeoutMs = 3000;

// Calls `method` of `interface` at `path`; returns the reply's arguments.
QVariantList callContactBook(const QString& path, const char* interface, const QString& method,
                             const QVariantList& arguments = {});

// A reply's arguments, or the error of a failed, refused or unanswered call.
struct ContactBookAnswer {
    QVariantList arguments;
    std::shared_ptr<const AppError> error; // set when the call failed
};

// The same call once for each argument list, all sent before the first answer is awaited,
// so that they cost about one round trip; the answers in the same order.
QList<ContactBookAnswer> callContactBookAtOnce(const QString& path, const char* interface,
                                               const QString& method,
                                               const QList<QVariantList>& arguments);
// The answer's arguments; its error raised.
const QVariantList& answerOrThrow(const ContactBookAnswer& answer);

// The reply's first argument as T; AppError when the reply holds something else.
QString replyText(const QVariantList& reply, const QString& method);
qint32 replyInt(const QVariantList& reply, const QString& method);
bool replyBool(const QVariantList& reply, const QString& method);
QString replyPath(const QVariantList& reply, const QString& method);

// A field id as contactbook takes it: a variant holding a 4-byte integer.
inline QVariant fieldIdArgument(qint32 fieldId)
{
    return QVariant::fromValue(QDBusVariant(fieldId));
}
