// The PRIMARY road on a real Wayland display: the desktop's selection is read with CR LF
// line ends, and a selection of the program's own is none.
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/wayland/sway_peer.h"

#include <gtest/gtest.h>

namespace {

TEST(PrimarySelection, ReadsTheDesktopsSelectionNotItsOwn)
{
    SwayPeer sway;
    ASSERT_TRUE(sway.started()) << qPrintable(sway.error());
    QProcessEnvironment environment = sway.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));

    // wl-copy stays behind to serve the selection; it ends with the compositor.
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral(TRESSALINE_TEST_WL_COPY),
               {QStringLiteral("--primary"), QStringLiteral("Springfield, IL 62701\nUSA ü")});
    ASSERT_TRUE(copy.waitForFinished(10000) && copy.exitCode() == 0)
        << "wl-copy failed: " << copy.readAllStandardError().constData();

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TRESSALINE_TEST_SELECTION_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForStarted(5000)) << qPrintable(probe.errorString());
    const QByteArray desktop = readLine(probe, 20000);
    const QByteArray own = readLine(probe, 5000);
    stopPeer(probe, false);
    EXPECT_EQ(QString::fromUtf8(desktop),
              QStringLiteral("DESKTOP Springfield, IL 62701\\r\\nUSA ü"));
    EXPECT_EQ(own, "OWN");
}

} // namespace
