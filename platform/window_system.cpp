#include "platform/window_system.h"

#include "platform/adapter_slot.h"
#include "platform/app_error.h"

namespace {

// Without a desktop there is no window system: it says it cannot be reached, and every
// other call raises the error an unreachable X display raises.
class NoWindowSystem final : public WindowSystem {
public:
    QList<WindowHandle> topLevelWindows() override { unreachableError(); }
    QString windowTitle(WindowHandle /*window*/) override { unreachableError(); }
    bool isVisible(WindowHandle /*window*/) override { unreachableError(); }
    WindowHandle parent(WindowHandle /*window*/) override { unreachableError(); }
    WindowHandle owner(WindowHandle /*window*/) override { unreachableError(); }
    bool isToolWindow(WindowHandle /*window*/) override { unreachableError(); }
    std::uint32_t processId(WindowHandle /*window*/) override { unreachableError(); }
    void bringToFront(WindowHandle /*window*/) override { unreachableError(); }
    void sendCtrlC() override { unreachableError(); }
    bool waitForInputHandled(WindowHandle /*window*/, std::chrono::milliseconds /*bound*/) override
    {
        unreachableError();
    }
    void clearClipboard() override { unreachableError(); }
    bool waitForClipboardOwnerChange(std::chrono::milliseconds /*bound*/) override
    {
        unreachableError();
    }
    QString clipboardText() override { unreachableError(); }
    bool reachable() override { return false; }

private:
    [[noreturn]] static void unreachableError()
    {
        throw AppError(ErrorNumber::InvalidCall, QStringLiteral("No window system is installed"));
    }
};

AdapterSlot<WindowSystem>& slot()
{
    static NoWindowSystem none;
    static AdapterSlot<WindowSystem> slot(none);
    return slot;
}

} // namespace

WindowSystem& windowSystem()
{
    return slot().current();
}

void setWindowSystem(WindowSystem* replacement)
{
    slot().install(replacement);
}

void setDesktopWindowSystem(WindowSystem* desktop)
{
    slot().installDesktop(desktop);
}
