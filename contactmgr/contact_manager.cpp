#include "contactmgr/act_objects.h"

#include "platform/adapter_slot.h"

namespace {

// Without a desktop there is no session bus to reach a contact manager over: creating its
// objects fails as it fails when none can be started.
class NoContactManager final : public ContactManager {
public:
    std::unique_ptr<ActApplication> createApplication() override { unreachableError(); }
    std::unique_ptr<ActDatabase> createDatabase() override { unreachableError(); }
    std::unique_ptr<ActAuxCommands> createAuxCommands() override { unreachableError(); }
    std::unique_ptr<ActEvent> createEventControl() override { unreachableError(); }

private:
    [[noreturn]] static void unreachableError()
    {
        throw AppError(ErrorNumber::CantCreateObject,
                       QStringLiteral("No contact manager is installed"));
    }
};

AdapterSlot<ContactManager>& slot()
{
    static NoContactManager none;
    static AdapterSlot<ContactManager> slot(none);
    return slot;
}

} // namespace

ContactManager& contactManager()
{
    return slot().current();
}

void setContactManager(ContactManager* replacement)
{
    slot().install(replacement);
}

void setDesktopContactManager(ContactManager* desktop)
{
    slot().installDesktop(desktop);
}
