#include "contactbook/service/application_object.h"

#include "contactbook/service/dbus_reply.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <QDBusServiceWatcher>
#include <QTimer>

namespace {
// Long enough for the reply and OnActUserWantsToClose to leave before the program ends.
constexpr int closeDelayMs = 100;
} // namespace

ApplicationObject::ApplicationObject(ContactBook& book, ServiceHost host, QObject* parent)
    : QObject(parent), m_book(book), m_host(std::move(host)),
      m_lockWatcher(new QDBusServiceWatcher(this))
{
    m_lockWatcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_lockWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { setFrozen(false); });
}

void ApplicationObject::OpenFile(const QString& path)
{
    answer(*this, [&] {
        if (!path.isEmpty() && path != m_book.path())
            m_book.open(path);
    });
}

QString ApplicationObject::GetOpenDBName()
{
    return m_book.path();
}

void ApplicationObject::Command(qint16 command)
{
    answer(*this, [&] {
        if (command == 104) {
            m_book.store();
            m_book.refresh();
        } else if (command == 150) {
            m_book.announceClose();
            if (m_host.quit)
                QTimer::singleShot(closeDelayMs, this, [quit = m_host.quit] { quit(); });
        } else {
            throw BookError(BookErrorKind::UnknownCommand,
                            QStringLiteral("contactbook has no command %1; it knows 104 (commit "
                                           "and refresh) and 150 (close).")
                                .arg(command));
        }
    });
}

QString ApplicationObject::GetUserID()
{
    return answer(*this, [&] { return m_book.userId(); });
}

void ApplicationObject::LockWindowUpdate(bool locked)
{
    if (calledFromDBus()) {
        m_lockWatcher->setConnection(connection());
        m_lockWatcher->setWatchedServices(locked ? QStringList{message().service()}
                                                 : QStringList{});
    }
    setFrozen(locked);
}

void ApplicationObject::setFrozen(bool frozen)
{
    if (m_host.freezeWindow)
        m_host.freezeWindow(frozen);
}
