#include "platform/opener.h"

#include "platform/adapter_slot.h"

namespace {

// Without a desktop there is no program to hand a document to: the request is refused,
// as a desktop that has none for it refuses it.
class NoOpener final : public Opener {
public:
    bool open(const QUrl& /*url*/) override { return false; }
};

AdapterSlot<Opener>& slot()
{
    static NoOpener none;
    static AdapterSlot<Opener> slot(none);
    return slot;
}

} // namespace

Opener& opener()
{
    return slot().current();
}

void setOpener(Opener* replacement)
{
    slot().install(replacement);
}

void setDesktopOpener(Opener* desktop)
{
    slot().installDesktop(desktop);
}
