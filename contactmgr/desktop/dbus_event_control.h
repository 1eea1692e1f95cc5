#pragma once
// The event control over D-Bus: attaching asks contactbook whether a database is open
// and subscribes to its five signals, which are then relayed as this object's signals.

#include "contactmgr/act_objects.h"

class DBusEventControl final : public ActEvent {
    Q_OBJECT
public:
    using ActEvent::ActEvent;
    ~DBusEventControl() override;

    qint32 AttachEvents(qint32 flags) override;
    bool IsDatabaseOpen() override;
    // Stops relaying; contactbook being gone already is no error here.
    void DetachEvents() override;

private Q_SLOTS:
    void relayContactChange(const QString& text);
    void relayContactPosChange(const QString& text);
    void relayContactLookupChange();
    void relayDatabaseClose();
    void relayUserWantsToClose();

private:
    bool subscribe(bool on);

    bool m_attached = false;
};
