#pragma once
// contactbook's own per-user settings (contactbook/contactbook.ini in the user's
// configuration folder): the database opened last, reopened when none is named.

#include <QString>

QString lastDatabase();
// Answers why it cannot be kept; empty when it is.
QString rememberLastDatabase(const QString& path);
