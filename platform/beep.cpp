#include "platform/beep.h"

#include "platform/adapter_slot.h"

namespace {

// Without a desktop there is no bell to ring.
class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

AdapterSlot<Beeper>& slot()
{
    static SilentBeeper none;
    static AdapterSlot<Beeper> slot(none);
    return slot;
}

} // namespace

Beeper& beeper()
{
    return slot().current();
}

void setBeeper(Beeper* replacement)
{
    slot().install(replacement);
}

void setDesktopBeeper(Beeper* desktop)
{
    slot().installDesktop(desktop);
}
