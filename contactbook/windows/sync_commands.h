#pragma once
// The window's sync commands: "Link to Address Book..." and "Sync Now", and the timer
// that syncs the open database as often as its link says.

#include "contactbook/carddav/carddav_sync.h"
#include "contactbook/model/contact_book.h"

#include <functional>
#include <QObject>
#include <QTimer>

class QAction;
class QMenu;
class QWidget;

class SyncCommands final : public QObject {
    Q_OBJECT
public:
    // `status` shows a line in the window's status bar.
    SyncCommands(ContactBook& book, QWidget* window, std::function<void(const QString&)> status);

    // Adds the commands to `menu`; they need an open database.
    void addTo(QMenu* menu);
    void linkAddressBook();
    // A sync the user asked for: a failure or a conflict is shown in a message box.
    SyncReport syncNow();
    QTimer& timer() { return m_timer; }

private:
    SyncReport sync(bool asked);
    void followLink();

    ContactBook& m_book;
    QWidget* m_window;
    std::function<void(const QString&)> m_status;
    QTimer m_timer;
    bool m_running = false;
    QList<QAction*> m_actions;
};
