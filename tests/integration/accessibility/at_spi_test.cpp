// The windows through the accessibility bus, as a screen reader reads them: the real
// tressaline beside a real contactbook on a private desktop, a played browser holding a
// selection, and an AT-SPI client that walks the window and presses "Grab into Zip"; then
// each dialog, shown by the window probe, walked the same way.
#include "tests/integration/accessibility/bus_display.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

const QByteArray service = "[Settings]\r\nName=Zip Lookup\r\nURL=http://127.0.0.1:9/lookup?\r\n"
                           "Base=0\r\nF0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\n"
                           "F6=33\r\nF7=26\r\nL7=Website\r\nV3=city\r\nV5=zip\r\n";

// Runs the AT-SPI client with `arguments` to its end; its output.
QString atSpiUser(const PrivateDesktop& desktop, const QStringList& arguments)
{
    DesktopProgram user(desktop, QStringLiteral(TRESSALINE_TEST_PYTHON),
                        QStringList{QStringLiteral(TRESSALINE_TEST_AT_SPI_USER)} + arguments);
    if (!user.started())
        return QStringLiteral("ERROR ") + user.error();
    if (!user.waitForExit(90000))
        return QStringLiteral("ERROR the AT-SPI client hangs: ") + user.output();
    return user.output();
}

QStringList linesStarting(const QString& output, const QString& word)
{
    QStringList found;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(word + u' '))
            found << line;
    return found;
}

TEST(AtSpi, EveryControlIsNamedAndGrabIntoZipIsPressedByName)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    PrivateDesktop desktop(xvfb.display());
    // The accessibility bus and its registry are started by the session bus, with the
    // environment it was given, not the private desktop's display.
    const QString refused = tellTheBusTheDisplay(xvfb.display());
    ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);

    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 20);
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());

    const TempFolder& files = desktop.folder();
    files.write(QStringLiteral("program/Presets/Zip Lookup.isf"), service);
    files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Zip Lookup\r\n");
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nClose=1\nPressed=0\n");

    // The browser with the answer selected, behind Tressaline.
    TestClientPeer browser(xvfb.display(),
                           {QStringLiteral("--window"), QStringLiteral("Zip lookup - Chromium"),
                            QStringLiteral("--text"), QStringLiteral("Shelbyville, KY 40065")});
    ASSERT_TRUE(browser.started()) << qPrintable(browser.error());

    // Qt serves the accessibility bus whether or not the desktop asks for it.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    DesktopProgram tressaline(desktop, tressalineExecutable());
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());

    const QString walked =
        atSpiUser(desktop, {QStringLiteral("Tressaline"), QStringLiteral("walk")});
    ASSERT_TRUE(linesStarting(walked, QStringLiteral("ERROR")).isEmpty())
        << qPrintable(walked) << qPrintable(tressaline.output());
    const QStringList count = linesStarting(walked, QStringLiteral("WALKED"));
    ASSERT_EQ(count.size(), 1) << qPrintable(walked);
    // Four presets with their arrows and lists, three options, the phone list, eight
    // slots of three controls, the check box, three buttons and the menus.
    EXPECT_GE(count[0].section(u' ', 1).toInt(), 4 * 3 + 3 + 1 + 8 * 3 + 1 + 3 + 5)
        << qPrintable(walked);
    EXPECT_EQ(linesStarting(walked, QStringLiteral("NAMELESS")), QStringList());
    EXPECT_EQ(linesStarting(walked, QStringLiteral("SHARED")), QStringList());

    const QString pressed =
        atSpiUser(desktop, {QStringLiteral("Tressaline"), QStringLiteral("press"),
                            QStringLiteral("Grab into Zip"), QStringLiteral("Zip")});
    EXPECT_TRUE(linesStarting(pressed, QStringLiteral("ERROR")).isEmpty()) << qPrintable(pressed);
    EXPECT_TRUE(pressed.contains(QStringLiteral("PRESSED\n"))) << qPrintable(pressed);
    // The selection taken from the browser, split over City, State and Zip.
    EXPECT_EQ(linesStarting(pressed, QStringLiteral("TEXT")),
              QStringList{QStringLiteral("TEXT 40065")})
        << qPrintable(pressed) << qPrintable(tressaline.output());
    EXPECT_TRUE(tressaline.running()) << qPrintable(tressaline.output());
}

TEST(AtSpi, EveryDialogsControlsAreNamedOnTheBus)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    PrivateDesktop desktop(xvfb.display());
    // The accessibility bus and its registry are started by the session bus, with the
    // environment it was given, not the private desktop's display.
    const QString refused = tellTheBusTheDisplay(xvfb.display());
    ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);
    const TempFolder& files = desktop.folder();
    files.write(QStringLiteral("program/Presets/Long.isf"),
                "[Settings]\r\nName=Long\r\nBase=1\r\nF7=26\r\nF8=25\r\nF9=888\r\n"
                "L7=Website\r\nV0=name\r\nV9=phone\r\nPhFormat9=3,3,4\r\n");
    files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Long\r\n");

    const std::pair<const char*, const char*> dialogs[] = {
        {"preferences", "Preferences"},       {"new", "New Service"},
        {"edit", "Edit a service"},           {"download", "Download New Services"},
        {"integrate", "Integrate with ACT!"}, {"country", "Countries file"},
    };
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    for (const auto& [which, title] : dialogs) {
        // The probe shows the dialog as the program sets it up, until the test is done.
        DesktopProgram probe(desktop, QStringLiteral(TRESSALINE_TEST_WINDOW_PROBE),
                             {QString::fromLatin1(which)});
        ASSERT_TRUE(probe.started()) << qPrintable(probe.error());
        const QString walked =
            atSpiUser(desktop, {QString::fromLatin1(title), QStringLiteral("walk")});
        EXPECT_TRUE(linesStarting(walked, QStringLiteral("ERROR")).isEmpty())
            << which << ": " << qPrintable(walked) << qPrintable(probe.output());
        EXPECT_EQ(linesStarting(walked, QStringLiteral("WALKED")).size(), 1) << which;
        EXPECT_EQ(linesStarting(walked, QStringLiteral("NAMELESS")), QStringList()) << which;
        EXPECT_EQ(linesStarting(walked, QStringLiteral("SHARED")), QStringList()) << which;
    }
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace
