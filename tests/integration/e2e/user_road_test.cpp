// The user's whole road on a private desktop with openbox, once with Chromium and once
// with Firefox ESR: a preset button and GO open the lookup in the real browser, the answer
// selected there is grabbed into the Zip slot, Update Contact writes it into contactbook's
// database and Edit > Undo takes it back; then a company lookup answers with three lines,
// whose grab opens the Smart Data Collector, and its first line goes into the Company
// slot and the contact. Every step is a click or a keystroke at the screen. Firefox walks
// it once more with Orca listening: it hands Orca every key and waits for its answer
// before acting on it, so Ctrl+C comes late.
#include "app/form_layout.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "platform/desktop/screen_twips.h"
#include "tests/integration/accessibility/orca_peer.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"
#include "tests/integration/e2e/x11_user.h"

#include <gtest/gtest.h>
#include <optional>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

// Xlib's keysyms last: its macros would break Qt's headers.
#include <X11/keysym.h>

namespace {

struct Address {
    QString city, state, zip;
};

Address storedAddress(const QString& database, qint64 id)
{
    const auto store = ContactStore::open(database);
    return {store->value(id, FieldId::City), store->value(id, FieldId::State),
            store->value(id, FieldId::Zip)};
}

// Waits until the database holds `expected` for the contact; returns what it holds then.
Address waitForAddress(const QString& database, qint64 id, const Address& expected, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    Address held = storedAddress(database, id);
    while (!deadline.hasExpired() && (held.city != expected.city || held.state != expected.state ||
                                      held.zip != expected.zip)) {
        QThread::msleep(100);
        held = storedAddress(database, id);
    }
    return held;
}

// The probe's figures: where the menu bar lies above the layout, on this display.
struct MenuBarFigures {
    double dpi = 0;
    int height = 0;
    QRect edit;
};

MenuBarFigures parseProbe(const QString& output)
{
    MenuBarFigures figures;
    for (const QString& line : output.split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == "DPI")
            figures.dpi = words.value(1).toDouble();
        else if (words.value(0) == "MENUBAR")
            figures.height = words.value(1).toInt();
        else if (words.value(0) == "EDIT" && words.size() == 5)
            figures.edit =
                QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
    }
    return figures;
}

const QByteArray service =
    "[Settings]\r\nName=Zip Lookup\r\nURL=http://127.0.0.1:%1/lookup?\r\nBase=0\r\n"
    "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n"
    "V3=city\r\nV4=state\r\n";
const QByteArray companyService =
    "[Settings]\r\nName=Company Lookup\r\nURL=http://127.0.0.1:%1/company?\r\nBase=0\r\n"
    "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n"
    "V1=company\r\n";

QString companyOf(const QString& database, qint64 id)
{
    return ContactStore::open(database)->value(id, FieldId::Company);
}

struct Road {
    Browser browser;
    bool screenReader;
};

class UserRoad : public ::testing::TestWithParam<Road> {};

TEST_P(UserRoad, LookupGrabUpdateAndUndoOnARealDesktop)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    X11User user(xvfb.display());
    ASSERT_TRUE(user.connected()) << "cannot open display " << xvfb.display().constData();
    PrivateDesktop desktop(xvfb.display());
    // The browser serves the accessibility bus only when it finds a screen reader there.
    std::optional<AccessibilityOn> accessibility;
    std::optional<OrcaPeer> orca;
    if (GetParam().screenReader) {
        const QString refused = tellTheBusTheDisplay(xvfb.display());
        ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);
        accessibility.emplace();
        orca.emplace(desktop);
        ASSERT_TRUE(orca->waitUntilListening()) << qPrintable(orca->error());
    }
    DesktopBrowser browser(desktop, GetParam().browser);
    const QString suffix = browserTitleSuffix(GetParam().browser);
    ASSERT_TRUE(browser.registered()) << qPrintable(browser.error());
    LookupSite site;
    ASSERT_TRUE(site.started()) << qPrintable(site.error());

    // The current contact of the demo, with an address the lookup corrects.
    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 50);
    const Address before{QStringLiteral("Spring Feld"), QStringLiteral("il"),
                         QStringLiteral("62700")};
    qint64 id = 0;
    {
        const auto store = ContactStore::open(database);
        id = store->setting(QStringLiteral("current_id")).toLongLong();
        ASSERT_TRUE(store->contains(id));
        store->setValue(id, FieldId::City, before.city, QStringLiteral("test"));
        store->setValue(id, FieldId::State, before.state, QStringLiteral("test"));
        store->setValue(id, FieldId::Zip, before.zip, QStringLiteral("test"));
    }
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());

    // Preset 1 is the lookup; the second, empty button is the pressed one, so GO waits for
    // preset 1. The window stays after GO.
    const TempFolder& files = desktop.folder();
    files.write(QStringLiteral("program/Presets/Zip Lookup.isf"),
                QString::fromLatin1(service).arg(site.port()).toLatin1());
    files.write(QStringLiteral("program/Presets/Company Lookup.isf"),
                QString::fromLatin1(companyService).arg(site.port()).toLatin1());
    files.write(QStringLiteral("program/Settings.ini"),
                "[Buttons]\r\n1=Zip Lookup\r\n3=Company Lookup\r\n");
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nClose=1\nPressed=1\n");

    DesktopProgram probe(desktop, layoutProbeExecutable());
    ASSERT_TRUE(probe.started()) << qPrintable(probe.error());
    ASSERT_TRUE(probe.waitForExit(20000)) << "the layout probe hangs";
    const MenuBarFigures bar = parseProbe(probe.output());
    ASSERT_GT(bar.dpi, 0) << qPrintable(probe.output());
    ASSERT_FALSE(bar.edit.isEmpty()) << qPrintable(probe.output());

    DesktopProgram tressaline(desktop, tressalineExecutable());
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
    const WindowHandle mainWindow = user.waitForWindow(
        [&](WindowHandle w) {
            return user.title(w) == "Tressaline" && user.geometry(w).width() > 100;
        },
        20000);
    ASSERT_NE(mainWindow, 0u) << "no main window: " << qPrintable(tressaline.output());
    // The window is placed where it was left right after it is shown: aim once it stays.
    QRect placed = user.geometry(mainWindow);
    for (int still = 0; still < 3;) {
        QThread::msleep(100);
        const QRect now = user.geometry(mainWindow);
        still = now == placed ? still + 1 : 0;
        placed = now;
    }
    const QPoint client = placed.topLeft() + QPoint(0, bar.height);
    // The centre of a control placed in twips on the window's client area.
    const auto at = [&](int left, int top, int width, int height) {
        return client + QPoint(twipsToPixels(left + width / 2.0, bar.dpi),
                               twipsToPixels(top + height / 2.0, bar.dpi));
    };
    const FormLayout layout = formLayout(0, 6);

    user.click(at(200, 105, 2100, 345));               // preset 1
    user.click(at(615, layout.buttonsTop, 1275, 325)); // GO
    const QString request = site.nextRequest(QStringLiteral("/lookup"), 30000);
    ASSERT_FALSE(request.isEmpty())
        << "the site got no lookup: " << qPrintable(tressaline.output());
    const QUrl asked(QStringLiteral("http://127.0.0.1") + request);
    EXPECT_EQ(asked.path(), QStringLiteral("/lookup"));
    const QUrlQuery query(asked);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{{"city", before.city}, {"state", before.state}}))
        << qPrintable(request);

    const WindowHandle page = user.waitForWindow(
        [&](WindowHandle w) { return user.title(w) == "Address lookup" + suffix; }, 60000);
    ASSERT_NE(page, 0u) << "no browser window showing the answer";
    // Into the page, then select all of it: the answer alone.
    const QPoint inPage(DesktopBrowser::left + DesktopBrowser::width / 2,
                        DesktopBrowser::top + DesktopBrowser::height / 2);
    const auto selectAll = [&](const QString& selectedTitle) {
        const QDeadlineTimer selecting(20000);
        while (!selecting.hasExpired()) {
            if (user.waitForWindow([&](WindowHandle w) { return user.title(w) == selectedTitle; },
                                   300))
                return true;
            user.click(inPage);
            user.key(XK_a, {XK_Control_L});
        }
        return false;
    };
    ASSERT_TRUE(selectAll("Address lookup selected" + suffix))
        << "nothing got selected in the browser";

    user.click(at(200 + 4245, layout.frameTop + 1650, 300, 285)); // Zip's grab button
    user.click(at(1950, layout.buttonsTop, 1275, 325));           // Update Contact
    const WindowHandle question = user.waitForWindow(
        [&](WindowHandle w) {
            return w != mainWindow && user.title(w) == "Tressaline" &&
                   user.geometry(w).width() > 100;
        },
        10000);
    ASSERT_NE(question, 0u) << "Update Contact asked nothing: " << qPrintable(tressaline.output());
    // As a user, answer once the question has the keyboard.
    ASSERT_TRUE(user.waitForFocus(question, 10000)) << "the question never got the keyboard";
    user.key(XK_y);
    // The site's answer "Springfield, IL 62701", split over City, State and Zip.
    const Address updated{QStringLiteral("Springfield"), QStringLiteral("IL"),
                          QStringLiteral("62701")};
    const Address held = waitForAddress(database, id, updated, 10000);
    EXPECT_EQ(held.city, updated.city);
    EXPECT_EQ(held.state, updated.state);
    EXPECT_EQ(held.zip, updated.zip);

    // Edit > Undo: the menu from its title, its first entry by keys.
    const QList<WindowHandle> shownBefore = user.shownWindows();
    user.click(placed.topLeft() + bar.edit.center());
    // The menu drops over the main window; the browser keeps clear of it.
    const WindowHandle menu = user.waitForWindow(
        [&](WindowHandle w) {
            return !shownBefore.contains(w) && user.geometry(w).intersects(placed);
        },
        5000);
    ASSERT_NE(menu, 0u) << "the Edit menu did not open";
    user.key(XK_Down);
    user.key(XK_Return);
    const Address undone = waitForAddress(database, id, before, 10000);
    EXPECT_EQ(undone.city, before.city);
    EXPECT_EQ(undone.state, before.state);
    EXPECT_EQ(undone.zip, before.zip);

    // The company lookup: preset 3, GO, and three lines selected in the browser.
    user.click(at(200, 435, 2100, 345));               // preset 3
    user.click(at(615, layout.buttonsTop, 1275, 325)); // GO
    ASSERT_FALSE(site.nextRequest(QStringLiteral("/company"), 30000).isEmpty())
        << "the site got no company lookup: " << qPrintable(tressaline.output());
    ASSERT_NE(
        user.waitForWindow(
            [&](WindowHandle w) { return user.title(w) == "Company lookup" + suffix; }, 30000),
        0u)
        << "no browser window showing the company";
    ASSERT_TRUE(selectAll("Company lookup selected" + suffix))
        << "the lines did not get selected in the browser";

    const QPoint companyGrab = at(200 + 4245, layout.frameTop + 600, 300, 285);
    user.click(companyGrab);
    const WindowHandle collector = user.waitForWindow(
        [&](WindowHandle w) { return user.title(w) == "Smart Data Collector"; }, 10000);
    ASSERT_NE(collector, 0u) << "the three lines did not open the Smart Data Collector: "
                             << qPrintable(tressaline.output());
    // Its first line into the Company slot, then into the contact.
    user.click(companyGrab);
    user.click(at(1950, layout.buttonsTop, 1275, 325)); // Update Contact
    const WindowHandle secondQuestion = user.waitForWindow(
        [&](WindowHandle w) {
            return w != mainWindow && user.title(w) == "Tressaline" &&
                   user.geometry(w).width() > 100;
        },
        10000);
    ASSERT_NE(secondQuestion, 0u) << "Update Contact asked nothing the second time";
    ASSERT_TRUE(user.waitForFocus(secondQuestion, 10000)) << "the question never got the keyboard";
    user.key(XK_y);
    const QDeadlineTimer writing(10000);
    while (companyOf(database, id) != "Acme Widgets Ltd" && !writing.hasExpired())
        QThread::msleep(100);
    EXPECT_EQ(companyOf(database, id), QStringLiteral("Acme Widgets Ltd"));
    EXPECT_TRUE(tressaline.running()) << qPrintable(tressaline.output());
}

INSTANTIATE_TEST_SUITE_P(RealBrowsers, UserRoad,
                         ::testing::Values(Road{Browser::Chromium, false},
                                           Road{Browser::Firefox, false},
                                           Road{Browser::Firefox, true}),
                         [](const auto& param) {
                             return (browserName(param.param.browser) +
                                     (param.param.screenReader ? "WithOrca" : ""))
                                 .toStdString();
                         });

} // namespace
