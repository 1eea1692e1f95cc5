// The extension in real browsers, Chromium and Firefox ESR, on a private Xvfb with openbox:
// pages of our own on 127.0.0.1 in the shapes directories and map sites use, asked over the
// session bus through the host the browser started, each answer checked field by field.
#include "tests/integration/bridge/extension_browser_peer.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/script_server.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <X11/Xlib.h>

namespace {

QJsonArray jsonArray(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return document.array();
}

std::string shown(const QJsonValue& value)
{
    return QJsonDocument(value.isArray() ? QJsonDocument(value.toArray())
                                         : QJsonDocument(value.toObject()))
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

// The lines a selection shows, without their indents and the blank lines between blocks,
// which each browser spaces in its own way.
QStringList shownLines(const QJsonObject& answer)
{
    QStringList lines;
    for (const QString& line : answer.value("selection").toString().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

bool hasControlCharacter(const QString& text, bool linesAllowed)
{
    return std::any_of(text.begin(), text.end(), [&](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 || (u >= 0x7f && u <= 0x9f)) && !(linesAllowed && u == u'\n');
    });
}

class PageBridgeBrowser : public ::testing::TestWithParam<Browser> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
        ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
        ASSERT_TRUE(pages.started()) << pages.error().toStdString();
    }

    BrowserDesktop desktop() const
    {
        QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
        session.insert("DISPLAY", QString::fromLatin1(xvfb.display()));
        return {session, false};
    }

    QString url(const char* page) const
    {
        return QStringLiteral("http://%1/%2").arg(pages.address(), QLatin1String(page));
    }

    XvfbPeer xvfb;
    ScriptServer pages{QStringLiteral(TRESSALINE_TEST_PYTHON),
                       QStringLiteral(TRESSALINE_TEST_PAGE_SERVER),
                       {QStringLiteral(TRESSALINE_TEST_PAGES)}};
};

TEST_P(PageBridgeBrowser, ItsHostStandsForTheBrowserOnTheBus)
{
    ExtensionBrowserPeer browser(GetParam(), desktop(), url("none.html"));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    QDBusInterface bridge(browser.serviceName(), "/org/tressaline/PageBridge",
                          "org.tressaline.PageBridge1");
    EXPECT_EQ(bridge.property("Browser").toString(),
              GetParam() == Browser::Chromium ? QString("chromium") : QString("firefox"));
    EXPECT_EQ(bridge.property("BrowserPid").toUInt(), uint(browser.processId()));
    // On X11 Tressaline finds the bridge by the process id of the browser's window.
    WindowHandle window = 0;
    const bool active =
        QTest::qWaitFor([&] { return (window = activeWindow(xvfb.display())) != 0; }, 30000);
    ASSERT_TRUE(active) << "no active window";
    Display* connection = XOpenDisplay(xvfb.display().constData());
    ASSERT_NE(connection, nullptr);
    const long windowPid = firstPropertyItem(connection, window, "_NET_WM_PID", 0);
    XCloseDisplay(connection);
    EXPECT_EQ(uint(windowPid), bridge.property("BrowserPid").toUInt());
    const QJsonObject answer = browser.answerFor("Page", url("none.html"), "News article");
    EXPECT_EQ(answer.value("windowFocused"), QJsonValue(true)) << shown(answer);
    EXPECT_EQ(answer.value("entities"), QJsonArray()) << shown(answer);

    // A host that dies is started again by the extension, under the same name.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QString owner = bus->serviceOwner(browser.serviceName()).value();
    const uint host = bus->servicePid(browser.serviceName()).value();
    ASSERT_GT(host, 0u);
    ASSERT_EQ(::kill(pid_t(host), SIGKILL), 0);
    const bool restarted = QTest::qWaitFor(
        [&] {
            const QString now = bus->serviceOwner(browser.serviceName()).value();
            return !now.isEmpty() && now != owner;
        },
        60000);
    ASSERT_TRUE(restarted) << "no host came back";
    EXPECT_EQ(browser.answerFor("Page", url("none.html"), "News article").value("entities"),
              QJsonArray());
}

TEST_P(PageBridgeBrowser, SelectionComesAsThePageShowsIt)
{
    ExtensionBrowserPeer browser(GetParam(), desktop(), url("selection.html"));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();

    // The page's own selection over blocks, a line break, a table row and a list.
    QJsonObject answer = browser.answerFor("Selection", url("selection.html"), "Selected lines");
    EXPECT_EQ(shownLines(answer), QStringList({"Acme Widgets Ltd", "12 Harbour Road", "Unit 4",
                                               "Portsmouth PO1 3AX", "United Kingdom"}))
        << shown(answer);
    EXPECT_FALSE(hasControlCharacter(answer.value("selection").toString(), true));
    EXPECT_EQ(answer.value("windowFocused"), QJsonValue(true));

    // A selection in a text box is the box's; the page outside it is not selected.
    ASSERT_TRUE(browser.open(url("textbox.html")));
    answer = browser.answerFor("Selection", url("textbox.html"), "Box selected");
    EXPECT_EQ(answer.value("selection").toString(),
              QString("Acme Widgets Ltd\n12 Harbour Road\nPortsmouth"))
        << shown(answer);

    // A selection in a frame of the page.
    ASSERT_TRUE(browser.open(url("framed.html")));
    answer = browser.answerFor("Selection", url("framed.html"), "Framed");
    EXPECT_EQ(shownLines(answer), QStringList({"Northwind Traders", "500 Pine Street"}))
        << shown(answer);

    // A selection made with the keyboard, as a user makes it.
    ASSERT_TRUE(browser.open(url("typed.html")));
    answer = browser.answerFor("Selection", url("typed.html"), "Real input");
    EXPECT_EQ(answer.value("selection").toString(), QString()) << shown(answer);
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromLatin1(xvfb.display()));
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral(TRESSALINE_TEST_XDOTOOL),
                  {"search", "--sync", "--onlyvisible", "--name", "^Real input", "windowactivate",
                   "--sync", "key", "--clearmodifiers", "ctrl+a"});
    ASSERT_TRUE(xdotool.waitForFinished(60000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    const bool selected = QTest::qWaitFor(
        [&] {
            answer = browser.ask("Selection");
            return !answer.value("selection").toString().isEmpty();
        },
        60000);
    EXPECT_TRUE(selected) << shown(answer);
    EXPECT_EQ(shownLines(answer),
              QStringList({"Bright Smiles Dental", "1 Main Street", "Springfield, IL 62701"}))
        << shown(answer);
}

TEST_P(PageBridgeBrowser, ListingsGiveTheirContactFields)
{
    const struct {
        const char* page;
        const char* title;
        QString entities;
    } cases[] = {
        {"jsonld.html", "Plumbers in Galway - City Directory", R"([{
            "name": "", "organization": "O'Brien & Sons Plumbing",
            "streetLines": ["Unit 4", "27 Quay Street"], "locality": "Galway",
            "region": "Co. Galway", "postalCode": "H91 X2Y3", "country": "Ireland",
            "telephones": [{"number": "+353 91 555 010", "kind": "work"},
                           {"number": "+353 87 555 0199", "kind": "work"},
                           {"number": "+353 91 555 011", "kind": "fax"}],
            "email": "info@obrien.example", "url": "http://%1/obrien"}])"},
        {"microdata.html", "Trattoria Roma - Map", R"([{
            "name": "", "organization": "Trattoria Roma",
            "streetLines": ["Via del Corso 12", "Scala B"], "locality": "Roma", "region": "RM",
            "postalCode": "00186", "country": "IT",
            "telephones": [{"number": "+39-06-555-0123", "kind": "work"}],
            "email": "prenota@roma.example", "url": "https://roma.example/"}])"},
        {"hcard.html", "Acme Widgets Ltd - Business Finder", R"([{
            "name": "", "organization": "Acme Widgets Ltd", "streetLines": ["12 Harbour Road"],
            "locality": "Portsmouth", "region": "Hampshire", "postalCode": "PO1 3AX",
            "country": "United Kingdom",
            "telephones": [{"number": "+44 23 9200 0000", "kind": "work"},
                           {"number": "+44 23 9200 0001", "kind": "fax"}],
            "email": "sales@acme.example", "url": "https://acme.example/"}])"},
        {"two.html", "Two listings", R"([{
            "name": "", "organization": "Northwind Traders", "streetLines": ["500 Pine Street"],
            "locality": "Seattle", "region": "WA", "postalCode": "98101", "country": "US",
            "telephones": [{"number": "+1-206-555-0142", "kind": "work"}], "email": "", "url": ""
          }, {
            "name": "Jane Roe", "organization": "Contoso Pharmacy", "streetLines": ["8 Elm Row"],
            "locality": "Edinburgh", "region": "", "postalCode": "EH7 4AA", "country": "Scotland",
            "telephones": [{"number": "+44 131 555 0188", "kind": ""}],
            "email": "jane.roe@contoso.example", "url": ""}])"},
        {"links.html", "Contact us", R"([{
            "name": "", "organization": "", "streetLines": [], "locality": "", "region": "",
            "postalCode": "", "country": "",
            "telephones": [{"number": "+1-555-0100", "kind": ""}, {"number": "+1-555-0199", "kind": ""}],
            "email": "office@example.org", "url": ""}])"},
        {"none.html", "News article", "[]"},
        // Its one JSON-LD script is larger than the extension reads.
        {"huge.html", "Huge", "[]"},
    };
    ExtensionBrowserPeer browser(GetParam(), desktop(), url(cases[0].page));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            ASSERT_TRUE(browser.open(url(c.page))) << c.page;
        }
        first = false;
        const QJsonObject answer = browser.answerFor("Page", url(c.page), c.title);
        EXPECT_EQ(answer.value("entities"),
                  jsonArray(QString(c.entities).replace("%1", pages.address())))
            << c.page << "\n"
            << shown(answer);
    }
}

TEST_P(PageBridgeBrowser, HostilePageGivesBoundedCleanFields)
{
    ExtensionBrowserPeer browser(GetParam(), desktop(), url("hostile.html"));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    const QJsonObject answer = browser.answerFor("Page", url("hostile.html"), "Hostile ready");
    const QJsonArray entities = answer.value("entities").toArray();
    ASSERT_EQ(entities.size(), 20) << shown(answer);

    // Markup read as text, control characters gone, no address but the web's.
    EXPECT_EQ(entities.first().toObject(), jsonArray(R"([{
        "name": "", "organization": "Evil Corp", "streetLines": ["1 Bad Street", "2nd floor"],
        "locality": "Springfield", "region": "LI", "postalCode": "62701", "country": "",
        "telephones": [{"number": "+1 555 0100", "kind": "work"}],
        "email": "x@evil.example", "url": ""}])")
                                               .first()
                                               .toObject())
        << shown(entities.first());
    // The page's forged reader and JSON.parse were never called.
    for (const QJsonValue& entity : entities)
        EXPECT_NE(entity.toObject().value("organization").toString(), QString("Forged"));
    const QJsonObject listing = entities.at(1).toObject();
    EXPECT_EQ(listing.value("organization").toString().size(), 4096);
    EXPECT_TRUE(listing.value("organization").toString().startsWith("Listing 0 LLL"));
    EXPECT_EQ(listing.value("streetLines").toArray().size(), 8);
    EXPECT_EQ(listing.value("streetLines").toArray().last(), QJsonValue("Line 7"));
    EXPECT_EQ(listing.value("telephones").toArray().size(), 10);

    // Nothing of the page ran: its title is its own still.
    EXPECT_EQ(browser.ask("Page").value("title").toString(), QString("Hostile ready"));

    // Listings that together pass the message bound: as many as fit come, whole.
    ASSERT_TRUE(browser.open(url("overfull.html")));
    const QJsonObject overfull = browser.answerFor("Page", url("overfull.html"), "Overfull ready");
    const QJsonArray fitting = overfull.value("entities").toArray();
    EXPECT_GE(fitting.size(), 1) << overfull.value("error").toString().toStdString();
    EXPECT_LT(fitting.size(), 20);
    EXPECT_LE(QJsonDocument(overfull).toJson(QJsonDocument::Compact).size(), 1024 * 1024);
    for (int i = 0; i < fitting.size(); ++i) {
        const QJsonObject entity = fitting.at(i).toObject();
        EXPECT_TRUE(entity.value("organization").toString().startsWith(QString::number(i) + " N"));
        EXPECT_EQ(entity.value("telephones").toArray().size(), 10);
        EXPECT_EQ(entity.value("streetLines").toArray().size(), 8);
    }

    ASSERT_TRUE(browser.open(url("hostile.html")));
    ASSERT_EQ(browser.answerFor("Page", url("hostile.html"), "Hostile ready").value("title"),
              QJsonValue("Hostile ready"));
    const QString selection = browser.ask("Selection").value("selection").toString();
    EXPECT_TRUE(selection.startsWith("Bell and escape[2J and tab"))
        << selection.left(80).toStdString();
    EXPECT_EQ(selection.size(), 4096);
    EXPECT_FALSE(hasControlCharacter(selection, true));
}

TEST_P(PageBridgeBrowser, APageOfTheBrowsersOwnGivesTheExtensionsFailure)
{
    ExtensionBrowserPeer browser(GetParam(), desktop(), url("none.html"));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    ASSERT_TRUE(
        browser.open(GetParam() == Browser::Chromium ? "chrome://version/" : "about:support"));
    QJsonObject answer;
    const bool failed = QTest::qWaitFor(
        [&] {
            answer = browser.ask("Page");
            return answer.contains("error");
        },
        60000);
    ASSERT_TRUE(failed) << shown(answer);
    EXPECT_EQ(answer.value("error").toString(), QString("org.tressaline.PageBridge1.Error.Failed"))
        << shown(answer);
    EXPECT_TRUE(answer.value("message").toString().startsWith("the page cannot be read"))
        << shown(answer);
}

INSTANTIATE_TEST_SUITE_P(RealBrowsers, PageBridgeBrowser,
                         ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const auto& param) { return browserName(param.param).toStdString(); });

} // namespace
