// The main window with the page bridge's double on a private session bus: "Fill from page"
// fills the slots from the page's contact data in one grab that one Undo restores, offers
// several entities through the Smart Data Collector, says so when there is nothing; a grab
// through the bridge goes through the grab rules and leaves the clipboard alone.
#include "tests/gui/app/main_window_fixture.h"

#include "capture/desktop/frmSmartParser.h"
#include "tests/support/fake_page_bridge.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/phone_formats.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shared by the browser window and the bridge double, so that the window in front and the bridge
// belong to the same process.
constexpr std::uint32_t browserPid = 5150;

// Builds one entity of a page's contact data. The fax is listed before the unlabelled phone, so
// code that took the first number would fill the phone slot wrongly. An empty name makes it a
// business, an empty organization a person without a firm.
QJsonObject listing(const QString& name, const QString& organization)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("organization"), organization},
            {QStringLiteral("streetLines"),
             QJsonArray{QStringLiteral("1200 Harbour Road"), QStringLiteral("Suite 4")}},
            {QStringLiteral("locality"), QStringLiteral("Shelbyville")},
            {QStringLiteral("region"), QStringLiteral("KY")},
            {QStringLiteral("postalCode"), QStringLiteral("40065")},
            {QStringLiteral("country"), QStringLiteral("USA")},
            {QStringLiteral("telephones"),
             QJsonArray{QJsonObject{{QStringLiteral("number"), QStringLiteral("502.555.0199")},
                                    {QStringLiteral("kind"), QStringLiteral("fax")}},
                        QJsonObject{{QStringLiteral("number"), QStringLiteral("502.555.0142")},
                                    {QStringLiteral("kind"), QString()}}}},
            {QStringLiteral("email"), QStringLiteral("info@acme.example")},
            {QStringLiteral("url"), QStringLiteral("https://acme.example/")}};
}

// Wraps the entities in the answer the bridge gives for a whole page; an empty array stands for a
// page without contact data.
BridgeReply page(const QJsonArray& entities)
{
    const QJsonObject answer{{QStringLiteral("url"), QStringLiteral("http://127.0.0.1/")},
                             {QStringLiteral("title"), QStringLiteral("Listing")},
                             {QStringLiteral("windowFocused"), false},
                             {QStringLiteral("entities"), entities}};
    return BridgeReply::json(
        QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
}

class PageFill : public MainWindowTest {
protected:
    // The base class goes first, because it adds the standard fields that the three further ones
    // join. The window list, the phone format and the service must all be in place before a test
    // calls start().
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Pins the session to X11, whatever desktop the tests run on.
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_SESSION_TYPE", "x11");
        host.state().fields[20] = {QStringLiteral("Web Site"), 15};
        host.state().fields[21] = {QStringLiteral("E-mail"), 15};
        host.state().fields[39] = {QStringLiteral("Fax"), 14};
        // Slots 0 to 6 hold the name, company, street, city, state, postal code and country, slots
        // 7 to 9 the phone, e-mail and fax. The expected lists below follow this order.
        writeService(QStringLiteral("Addr"),
                     "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\n"
                     "F6=33\r\nF7=35\r\nF8=21\r\nF9=39\r\n");
        assignButtons({QStringLiteral("Addr")});
        windows.add({QStringLiteral("Tressaline"), true, 0, 0, false, std::nullopt});
        // The browser's own selection is a text that no test expects, so a grab that took it in
        // place of the bridge's answer would show up in the slots.
        FakeWindow browser{
            QStringLiteral("Listing - Chromium"), true, 0, 0, false, QStringLiteral("copied")};
        browser.pid = browserPid;
        windows.add(browser);
        windows.clipboard = QStringLiteral("the user's clipboard");
        // With this pattern 502.555.0142 is expected as (502) 555-0142. start() hands the folder
        // on to the window.
        actPath = writePhoneFormats(phoneFolder, "1\t(###) ###-####\r\n");
        // The bridge double is a member and registers before SetUp runs. If that failed, the fatal
        // check keeps the test body from running.
        ASSERT_TRUE(bridge.registered());
    }
    void TearDown() override
    {
        // Checked after every test of this fixture: neither a fill nor a grab may replace the
        // clipboard or send the copy shortcut to the browser.
        EXPECT_EQ(windows.clipboard, QStringLiteral("the user's clipboard"));
        EXPECT_FALSE(windows.actions.contains(QStringLiteral("ctrl+c")));
        MainWindowTest::TearDown();
    }

    FakeWindowSystem windows;
    FakePageBridge bridge{browserPid};
    TempFolder phoneFolder;
};

TEST_F(PageFill, OneEntityFillsEveryMatchingSlotAndOneUndoRestoresThem)
{
    frmMain& w = start();
    const QStringList before = slotTexts();
    // The answer must be ready before the command runs, as the slots are checked right after
    // trigger().
    bridge.answerPage(
        page({listing(QStringLiteral("Dana Reyes"), QStringLiteral("Acme Widgets"))}));
    mnuFillFromPage(w)->trigger();
    // Only the first street line reaches its slot. The unlabelled number goes to the phone in slot
    // 7 and the one marked fax to slot 9, although the page lists them the other way round.
    EXPECT_EQ(slotTexts(), QStringList({"Dana Reyes", "Acme Widgets", "1200 Harbour Road",
                                        "Shelbyville", "KY", "40065", "USA", "(502) 555-0142",
                                        "info@acme.example", "(502) 555-0199"}));
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
    // The fill changes the window's slots alone; nothing is written to the contact manager.
    EXPECT_TRUE(host.state().calls.filter(QStringLiteral("SetField")).isEmpty());
    ASSERT_TRUE(mnuUndo(w)->isEnabled());
    EXPECT_EQ(mnuUndo(w)->text(), QStringLiteral("Undo last grab"));
    // One step takes back all ten slots, and no second step is left behind.
    mnuUndo(w)->trigger();
    EXPECT_EQ(slotTexts(), before);
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
}

TEST_F(PageFill, ABusinessFillsTheCompanyAndLeavesTheContact)
{
    frmMain& w = start();
    // Without a name there is nothing for slot 0, which keeps the contact's text and is not
    // emptied.
    bridge.answerPage(page({listing(QString(), QStringLiteral("Acme Widgets"))}));
    mnuFillFromPage(w)->trigger();
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Acme Widgets"));
    // A grab after the fill is undone on its own, the fill's slots stay.
    windows.window(2).selection.reset();
    bridge.answerSelection(BridgeReply::json(FakePageBridge::selectionJson("Frankfort, KY 40601")));
    // The button of slot 5 is clicked, but the grabbed line also sets the city in slot 3.
    cmdGrab(w, 5)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Frankfort"));
    mnuUndo(w)->trigger();
    // Shelbyville comes from the fill. The contact's own Springfield here would mean that the undo
    // had taken back the fill as well.
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Shelbyville"));
    EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Acme Widgets"));
}

// A slot takes what its field holds: the Home option's address fields, the mobile and the
// home phone by their labels, the web site.
TEST_F(PageFill, EachSlotTakesWhatItsFieldHolds)
{
    // Replaces the service from SetUp before the window starts. Slot 7 now holds field 38, slot 8
    // field 20 and slot 9 field 37.
    writeService(QStringLiteral("Addr"), "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\n"
                                         "F6=33\r\nF7=38\r\nF8=20\r\nF9=37\r\n");
    frmMain& w = start();
    optOption(w, 1)->click();
    QJsonObject person = listing(QStringLiteral("Dana Reyes"), QString());
    // Replaces both numbers of the listing. The one marked cell must reach slot 7 and the one
    // marked home slot 9, so the kind decides and not the position alone.
    person[QStringLiteral("telephones")] =
        QJsonArray{QJsonObject{{QStringLiteral("number"), QStringLiteral("502 555 0177")},
                               {QStringLiteral("kind"), QStringLiteral("cell")}},
                   QJsonObject{{QStringLiteral("number"), QStringLiteral("502-555-0166")},
                               {QStringLiteral("kind"), QStringLiteral("home")}}};
    bridge.answerPage(page({person}));
    mnuFillFromPage(w)->trigger();
    // A person without a firm leaves the Company as it was.
    EXPECT_EQ(slotTexts(), QStringList({"Dana Reyes", "Smith & Co", "1200 Harbour Road",
                                        "Shelbyville", "KY", "40065", "USA", "(502) 555-0177",
                                        "https://acme.example/", "(502) 555-0166"}));
}

// With two entities the program cannot know which is meant, so the fill only loads the collector,
// and the user places each piece with a grab button.
TEST_F(PageFill, SeveralEntitiesAreOfferedByTheCollector)
{
    frmMain& w = start();
    const QStringList before = slotTexts();
    bridge.answerPage(page({listing(QString(), QStringLiteral("Acme Widgets")),
                            listing(QStringLiteral("Dana Reyes"), QStringLiteral("Bolt & Nut"))}));
    mnuFillFromPage(w)->trigger();
    ASSERT_TRUE(w.smartParserOn());
    ASSERT_TRUE(w.smartParser());
    EXPECT_EQ(slotTexts(), before);
    // The first piece is the current one; the remaining pieces of both entities wait in the text
    // below it, with city, state and postal code joined in one line.
    EXPECT_EQ(w.smartParser()->txtCurrent->text(), QStringLiteral("Acme Widgets"));
    const QString rest = w.smartParser()->txtGrabbed->toPlainText();
    EXPECT_TRUE(rest.contains(QStringLiteral("Shelbyville, KY 40065"))) << rest.toStdString();
    EXPECT_TRUE(rest.contains(QStringLiteral("Bolt & Nut"))) << rest.toStdString();
    // While the collector is on, a grab button takes its current piece, here into the company
    // slot.
    cmdGrab(w, 1)->click();
    EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Acme Widgets"));
}

TEST_F(PageFill, NothingToFillFromSaysSoAndChangesNothing)
{
    frmMain& w = start();
    const QStringList before = slotTexts();
    struct Case {
        const char* name;
        BridgeReply reply;
        const char* message;
    };
    // The second entity has a name made of a lone control character, which must count as no value.
    // The third case has no answer from the page at all and therefore gets a different message.
    const Case cases[] = {
        {"no entities", page({}), "holds no contact data"},
        {"entities without values", page({QJsonObject{{QStringLiteral("name"), "\u0007"}}}),
         "holds no contact data"},
        {"the extension keeps silent", BridgeReply::error(QStringLiteral("NoAnswer")),
         "needs the Tressaline extension"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below covers this case's message alone.
        prompts.prompts.clear();
        bridge.answerPage(c.reply);
        mnuFillFromPage(w)->trigger();
        ASSERT_EQ(prompts.prompts.size(), 1) << c.name;
        EXPECT_TRUE(prompts.prompts[0].text.contains(QLatin1StringView(c.message)))
            << c.name << ": " << prompts.prompts[0].text.toStdString();
        EXPECT_EQ(slotTexts(), before) << c.name;
        // A fill that changed nothing must not leave an undo step.
        EXPECT_FALSE(mnuUndo(w)->isEnabled()) << c.name;
    }
}

TEST_F(PageFill, AGrabThroughTheBridgeKeepsTheGrabRules)
{
    frmMain& w = start();
    bridge.answerSelection(BridgeReply::json(FakePageBridge::selectionJson("Frankfort, KY 40601")));
    cmdGrab(w, 5)->click();
    // One grabbed line is split over three neighbouring slots: city in 3, state in 4 and postal
    // code in 5.
    EXPECT_EQ(slotTexts().mid(3, 3), QStringList({"Frankfort", "KY", "40601"}));
    // Two lines do not fit a single slot, so this grab opens the collector with the first line as
    // its current piece.
    bridge.answerSelection(
        BridgeReply::json(FakePageBridge::selectionJson("Acme Widgets\n1200 Harbour Road")));
    cmdGrab(w, 0)->click();
    ASSERT_TRUE(w.smartParserOn());
    EXPECT_EQ(w.smartParser()->txtCurrent->text(), QStringLiteral("Acme Widgets"));
}

} // namespace
