// A grab far longer than a line edit takes by default lands whole in its slot.
#include "tests/gui/app/main_window_fixture.h"

#include "tests/support/fake_window_system.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class GrabLength : public MainWindowTest {};

TEST_F(GrabLength, HundredKilobytesLandWholeInTheSlot)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\nF1=25\r\n");
    assignButtons({QStringLiteral("Addr")});
    FakeWindowSystem windows;
    windows.add({QStringLiteral("Tressaline"), true, 0, 0, false, std::nullopt});
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("Acme Widgets Ltd %1; ").arg(text.size());
    windows.add({QStringLiteral("Lookup - Chromium"), true, 0, 0, false, text});

    frmMain& w = start();
    cmdGrab(w, 1)->click();
    EXPECT_EQ(txtField(w, 1)->text().size(), text.size());
    EXPECT_EQ(txtField(w, 1)->text(), text);
}

} // namespace
