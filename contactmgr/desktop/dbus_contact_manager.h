#pragma once
// The contact manager in production: contactbook on the D-Bus session bus.

#include "contactmgr/act_objects.h"

class DBusContactManager final : public ContactManager {
public:
    std::unique_ptr<ActApplication> createApplication() override;
    std::unique_ptr<ActDatabase> createDatabase() override;
    std::unique_ptr<ActAuxCommands> createAuxCommands() override;
    std::unique_ptr<ActEvent> createEventControl() override;
};
