// What Orca itself says: the real screen reader (speech off, its debug log read for what
// it would have spoken) on a private desktop (Xvfb with openbox, a session bus with its
// accessibility bus) while the keyboard walks contactbook's window and Tressaline's.
#include "tests/integration/accessibility/orca_peer.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

namespace {

QStringList repeated(const QString& key, int times)
{
    return QStringList(times, key);
}

// The utterances that begin with `start`.
QStringList startingWith(const QStringList& spoken, const QString& start)
{
    QStringList found;
    for (const QString& said : spoken)
        if (said.startsWith(start))
            found << said;
    return found;
}

class Orca : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
        const QString refused = tellTheBusTheDisplay(xvfb.display());
        ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);
        desktop = std::make_unique<PrivateDesktop>(xvfb.display());
        database = contactbookFiles.makeDemo(QStringLiteral("demo.dbf"), 20);
    }

    XvfbPeer xvfb;
    std::unique_ptr<PrivateDesktop> desktop;
    ContactBookPeer contactbookFiles; // only writes the database; never started
    QString database;
    AccessibilityOn accessibility;
};

TEST_F(Orca, SpeaksContactbooksPhonesAndLookupByTheirLabels)
{
    DesktopProgram contactbook(*desktop, QStringLiteral(CONTACTBOOK_EXECUTABLE), {database});
    ASSERT_TRUE(contactbook.started()) << qPrintable(contactbook.error());
    OrcaPeer orca(*desktop);
    ASSERT_TRUE(orca.waitUntilReading(QStringLiteral("demo.dbf - contactbook frame")))
        << qPrintable(orca.error()) << qPrintable(contactbook.output());

    // Down the form to the phones, and back round to the lookup box.
    const QString pressed = orca.press(*desktop, repeated(QStringLiteral("Tab"), 21) +
                                                     repeated(QStringLiteral("shift+Tab"), 22));
    ASSERT_FALSE(pressed.contains(QStringLiteral("ERROR"))) << qPrintable(pressed);
    const QStringList spoken = orca.spoken();
    const QString all = spoken.join(u'\n');
    // A phone's two boxes say whose they are, there and back (the last box once); so
    // does the lookup box.
    const std::pair<const char*, int> expected[] = {
        {"Phone country code text", 2},        {"Phone: text", 2},
        {"Mobile Phone country code text", 2}, {"Mobile Phone: text", 2},
        {"Fax country code text", 2},          {"Fax: text", 1},
    };
    for (const auto& [said, times] : expected)
        EXPECT_EQ(startingWith(spoken, QString::fromLatin1(said)).size(), times) << said << "\n"
                                                                                 << qPrintable(all);
    EXPECT_EQ(startingWith(spoken, QStringLiteral("Lookup: text")).size(), 1) << qPrintable(all);
}

TEST_F(Orca, SpeaksTressalinesPresetsChoiceAndGosRequest)
{
    ContactBookPeer contactbook;
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());
    const TempFolder& files = desktop->folder();
    for (const char* name : {"Zip Lookup", "Atlas", "Directory", "Map"})
        files.write(QStringLiteral("program/Presets/%1.isf").arg(QString::fromLatin1(name)),
                    QByteArray("[Settings]\r\nName=") + name +
                        "\r\nURL=http://127.0.0.1:9/lookup?\r\nBase=0\r\nF0=26\r\nF3=30\r\n"
                        "F5=32\r\nV3=city\r\nV5=zip\r\n");
    const QString settings =
        files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Zip Lookup\r\n");
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nClose=1\nPressed=0\n");
    DesktopProgram tressaline(*desktop, tressalineExecutable());
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
    OrcaPeer orca(*desktop);
    ASSERT_TRUE(orca.waitUntilReading(QStringLiteral("Zip Lookup check box checked")))
        << qPrintable(orca.error()) << qPrintable(tressaline.output());

    // The preset's list from its arrow: two rows down and chosen.
    const qsizetype beforeList = orca.spoken().size();
    QString pressed = orca.press(*desktop, {QStringLiteral("Tab"), QStringLiteral("space"),
                                            QStringLiteral("Down"), QStringLiteral("Down"),
                                            QStringLiteral("Return")});
    ASSERT_FALSE(pressed.contains(QStringLiteral("ERROR"))) << qPrintable(pressed);
    QStringList spoken = orca.spokenSince(beforeList);
    QString all = spoken.join(u'\n');
    EXPECT_EQ(startingWith(spoken, QStringLiteral("Services for Zip Lookup")).size(), 1)
        << qPrintable(all);
    const qsizetype returned = spoken.lastIndexOf(QStringLiteral("return"));
    ASSERT_GE(returned, 0) << qPrintable(all);
    const QStringList afterChoice = spoken.mid(returned + 1);
    // What the arrows reached is what the preset now holds, and it is said.
    QFile written(settings);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString service = QString::fromUtf8(written.readAll())
                                .section(QStringLiteral("1="), 1)
                                .section(u'\r', 0, 0)
                                .trimmed();
    ASSERT_FALSE(service.isEmpty());
    EXPECT_NE(service, QStringLiteral("Zip Lookup")) << qPrintable(all);
    EXPECT_FALSE(startingWith(afterChoice, service).isEmpty()) << qPrintable(all);

    // The walk: each control by its name and role, GO with the request it opens.
    const qsizetype beforeWalk = orca.spoken().size();
    pressed = orca.press(*desktop, repeated(QStringLiteral("Tab"), 24));
    ASSERT_FALSE(pressed.contains(QStringLiteral("ERROR"))) << qPrintable(pressed);
    spoken = orca.spokenSince(beforeWalk);
    all = spoken.join(u'\n');
    for (const char* said : {"Zip: text", "Grab into Zip push button", "City: text"})
        EXPECT_EQ(startingWith(spoken, QString::fromLatin1(said)).size(), 1) << said << "\n"
                                                                             << qPrintable(all);
    const qsizetype go = spoken.indexOf(QStringLiteral("GO push button."));
    ASSERT_GE(go, 0) << qPrintable(all);
    ASSERT_LT(go + 1, spoken.size()) << qPrintable(all);
    EXPECT_TRUE(spoken[go + 1].startsWith(QStringLiteral("http://127.0.0.1:9/lookup?city=")))
        << "GO without its request\n"
        << qPrintable(all);
}

// A dialog reached through the menu bar as a keyboard user reaches it, and what Orca says
// of it once open: its title and the control that has the focus.
struct DialogRoad {
    const char* title;
    QStringList keys;
    const char* firstControl;
};

QString menuKey(const char* name)
{
    return QString::fromLatin1(name);
}

// Opens the dialog and closes it with Escape, twice: each opening is announced, and Orca's
// queue never passes the hundred events past which it drops them.
void expectEachOpeningAnnounced(OrcaPeer& orca, const PrivateDesktop& desktop,
                                const DialogRoad& road)
{
    const QString title = QString::fromLatin1(road.title);
    const QString control = QString::fromLatin1(road.firstControl);
    for (int opening = 1; opening <= 2; ++opening) {
        const qsizetype before = orca.spoken().size();
        const qsizetype logBefore = orca.logSize();
        const QString pressed = orca.press(desktop, road.keys);
        const auto announced = [&] {
            const QString said = orca.spokenSince(before).join(u'\n');
            return said.contains(title) && said.contains(control);
        };
        const bool said = QTest::qWaitFor(announced, 30000);
        const QString all = orca.spokenSince(before).join(u'\n');
        const QString where = title + QStringLiteral(", opening %1\n").arg(opening) + pressed;
        EXPECT_FALSE(pressed.contains(QStringLiteral("ERROR"))) << qPrintable(where);
        EXPECT_TRUE(said) << qPrintable(where) << qPrintable(all);
        EXPECT_FALSE(orca.logSince(logBefore).contains(QStringLiteral("DELUGE!")))
            << "events dropped: " << qPrintable(where) << qPrintable(all);
        const QString closed = orca.press(desktop, {QStringLiteral("Escape")});
        ASSERT_FALSE(closed.contains(QStringLiteral("ERROR"))) << qPrintable(closed);
        // Back in the main window before the next opening.
        ASSERT_FALSE(closed.contains(QStringLiteral("SILENT")))
            << qPrintable(where) << qPrintable(closed);
    }
}

// Opens the dialog once more and walks it with Tab: each control is said as the focus
// reaches it, the ones given in `said` among them.
void expectEachTabSaid(OrcaPeer& orca, const PrivateDesktop& desktop, const DialogRoad& road,
                       const QStringList& said)
{
    qsizetype before = orca.spoken().size();
    QString pressed = orca.press(desktop, road.keys);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return orca.spokenSince(before).join(u'\n').contains(
                QString::fromLatin1(road.firstControl));
        },
        30000))
        << qPrintable(pressed) << qPrintable(orca.spokenSince(before).join(u'\n'));
    before = orca.spoken().size();
    pressed = orca.press(desktop, QStringList(said.size(), QStringLiteral("Tab")));
    const auto allSaid = [&] {
        const QStringList spoken = orca.spokenSince(before);
        return std::all_of(said.begin(), said.end(), [&](const QString& control) {
            return !startingWith(spoken, control).isEmpty();
        });
    };
    EXPECT_TRUE(QTest::qWaitFor(allSaid, 30000))
        << road.title << "\n"
        << qPrintable(pressed) << qPrintable(orca.spokenSince(before).join(u'\n'));
    const QString closed = orca.press(desktop, {QStringLiteral("Escape")});
    EXPECT_FALSE(closed.contains(QStringLiteral("SILENT"))) << qPrintable(closed);
}

TEST_F(Orca, AnnouncesEachOfTressalinesDialogsOnEveryOpeningAndTabsInThem)
{
    ContactBookPeer contactbook;
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());
    const TempFolder& files = desktop->folder();
    for (const char* name : {"Zip Lookup", "Atlas"})
        files.write(QStringLiteral("program/Presets/%1.isf").arg(QString::fromLatin1(name)),
                    QByteArray("[Settings]\r\nName=") + name +
                        "\r\nURL=http://127.0.0.1:9/lookup?\r\nBase=0\r\nF0=26\r\nF3=30\r\n"
                        "F5=32\r\nV3=city\r\nV5=zip\r\n");
    files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Zip Lookup\r\n");
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nClose=1\nPressed=0\n");
    DesktopProgram tressaline(*desktop, tressalineExecutable());
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
    OrcaPeer orca(*desktop);
    ASSERT_TRUE(orca.waitUntilReading(QStringLiteral("Zip Lookup check box checked")))
        << qPrintable(orca.error()) << qPrintable(tressaline.output());

    // Alt and let go takes the keyboard into the menu bar, on File.
    const QString alt = menuKey("Alt_L"), down = menuKey("Down"), left = menuKey("Left"),
                  right = menuKey("Right"), enter = menuKey("Return");
    const DialogRoad roads[] = {
        {"Edit a service", {alt, right, down, enter}, "Service Name: text"},
        {"New Service", {alt, down, enter}, "Service Name: text"},
        {"Download New Services", {alt, down, down, enter}, "Available Presets"},
        {"Preferences", {alt, left, left, down, down, enter}, "General page tab"},
    };
    for (const DialogRoad& road : roads)
        expectEachOpeningAnnounced(orca, *desktop, road);
    expectEachTabSaid(orca, *desktop, roads[1],
                      {QStringLiteral("Service URL + Fixed variables: text")});
}

TEST_F(Orca, AnnouncesContactbooksLinkDialogOnEveryOpeningAndTabsInIt)
{
    DesktopProgram contactbook(*desktop, QStringLiteral(CONTACTBOOK_EXECUTABLE), {database});
    ASSERT_TRUE(contactbook.started()) << qPrintable(contactbook.error());
    OrcaPeer orca(*desktop);
    ASSERT_TRUE(orca.waitUntilReading(QStringLiteral("demo.dbf - contactbook frame")))
        << qPrintable(orca.error()) << qPrintable(contactbook.output());

    // Sync is the fourth menu.
    const QString alt = menuKey("Alt_L"), right = menuKey("Right");
    const DialogRoad link = {"Link to CardDAV Address Book",
                             {alt, right, right, right, menuKey("Down"), menuKey("Return")},
                             "Server address: text"};
    expectEachOpeningAnnounced(orca, *desktop, link);

    expectEachTabSaid(
        orca, *desktop, link,
        {QStringLiteral("User name: text"), QStringLiteral("Password: password text")});
}

} // namespace
