#pragma once
// contactbook's application object, reached over D-Bus.

#include "contactmgr/act_objects.h"
#include "contactmgr/desktop/dbus_views.h"

class DBusApplication final : public ActApplication {
public:
    void OpenFile(const QString& path) override;
    QString GetOpenDBName() override;
    void Command(qint16 command) override;
    QString GetUserID() override;
    ActViews& Views() override { return m_views; }
    void LockWindowUpdate(bool locked) override;

private:
    DBusViews m_views;
};
