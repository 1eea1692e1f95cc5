#pragma once
// Starts a CardDAV server of the tests (its program and arguments already set on
// `process`) and waits until it takes connections on 127.0.0.1:`port`; the reason in
// `error` when it does not start or never answers.

#include <QProcess>
#include <QString>

bool startDavServer(QProcess& process, const QString& name, quint16 port, QString& error);
