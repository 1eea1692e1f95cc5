#include "platform/desktop/desktop_adapters.h"

#include "platform/beep.h"
#include "platform/desktop/desktop_opener.h"
#include "platform/desktop/qt_file_dialog.h"
#include "platform/desktop/qt_prompter.h"
#include "platform/desktop/x11_window_system.h"

#include <QApplication>

namespace {

class DesktopBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

void installDesktopPlatformAdapters()
{
    static QtPrompter prompter;
    static QtFileDialog fileDialog;
    static DesktopOpener opener;
    static DesktopBeeper beeper;
    // Connects on first use, so a program that never captures needs no X display.
    static X11WindowSystem windowSystem;
    setDesktopPrompter(&prompter);
    setDesktopFileDialog(&fileDialog);
    setDesktopOpener(&opener);
    setDesktopBeeper(&beeper);
    setDesktopWindowSystem(&windowSystem);
}
