// What Orca itself says: the real screen reader (speech off, its debug log read for what
// it would have spoken) on a private desktop (Xvfb with openbox, a session bus with its
// accessibility bus) while the keyboard walks contactbook's window and Tressaline's.
#include "tests/integration/accessibility/orca_peer.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"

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

} // namespace
