#include "platform/beep.h"

#include <QApplication>

namespace {

class DesktopBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

Beeper* installed = nullptr;

} // namespace

Beeper& beeper()
{
    static DesktopBeeper desktop;
    return installed ? *installed : desktop;
}

void setBeeper(Beeper* replacement)
{
    installed = replacement;
}
