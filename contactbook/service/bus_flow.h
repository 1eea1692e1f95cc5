#pragma once
// Keeps contactbook's bus connection reading after a very large call, so that one client
// sending tens of MiB cannot leave every other client unanswered.

class QDBusConnection;

void keepReadingAfterLargeCalls(const QDBusConnection& connection);
