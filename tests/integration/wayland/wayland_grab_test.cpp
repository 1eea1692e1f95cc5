// Grabbing on a Wayland desktop, every step by the test's pointer and keyboard: a private
// headless sway, a real contactbook, the tressaline executable on the platform it chooses
// there, and a real browser: Chromium and Firefox ESR as native Wayland clients, and
// Chromium through XWayland. A selection made by hand is grabbed; three paragraphs open
// the Smart Data Collector, whose lines go into the slots; a city line grabbed into Zip
// splits; Update Contact writes it all into contactbook's database.
#include "app/form_layout.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "platform/desktop/screen_twips.h"
#include "tests/integration/capture/browser_peers.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/wayland/sway_peer.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>

namespace {

struct RoadCase {
    const char* name;
    Browser browser;
    bool throughXWayland;
    // False: Tressaline is given no X display, as on a session without XWayland.
    bool x11ForTressaline = true;
};

void PrintTo(const RoadCase& road, std::ostream* out)
{
    *out << road.name;
}

const RoadCase roadCases[] = {
    {"NativeChromium", Browser::Chromium, false},
    {"NativeFirefox", Browser::Firefox, false},
    {"ChromiumThroughXWayland", Browser::Chromium, true},
    {"NativeChromiumWithoutXServer", Browser::Chromium, false, false},
};

// The city line on top; the three paragraphs further down, under a tall padding of their
// own block, so that a drag begun in that padding starts at the first paragraph whatever
// height the browser's toolbars take.
const QByteArray page =
    R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Paragraphs</title>
<style>body{margin:0;font:24px sans-serif;min-height:100vh}
#city{font-size:40px;line-height:120px;margin:0;padding-left:30px;height:120px}
#lines{padding:280px 0 0 30px;margin:0} #lines p{margin:0;line-height:40px}</style></head>
<body><p id="city">Springfield, IL 62701</p><div id="lines"><p>First paragraph here</p>
<p>Second paragraph here</p><p>Third paragraph here</p></div></body></html>
)";

const QByteArray service =
    "[Settings]\r\nName=Zip Lookup\r\nURL=http://127.0.0.1:9/lookup?\r\nBase=0\r\n"
    "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n";

// A program of the session, ended with the test.
class SessionProgram {
public:
    SessionProgram(const QProcessEnvironment& environment, const QString& program,
                   const QStringList& arguments)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, arguments);
        m_started = m_process.waitForStarted(5000);
    }
    ~SessionProgram() { stopPeer(m_process, false); }
    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString output() { return m_output += QString::fromLocal8Bit(m_process.readAll()); }
    bool waitForExit(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }

private:
    QProcess m_process;
    bool m_started = false;
    QString m_output;
};

QString heldValue(const QString& database, qint64 id, int field)
{
    return ContactStore::open(database)->value(id, field);
}

// Waits until the contact's field holds `expected`; returns what it holds then.
QString waitForValue(const QString& database, qint64 id, int field, const QString& expected)
{
    const QDeadlineTimer deadline(10000);
    QString held = heldValue(database, id, field);
    while (held != expected && !deadline.hasExpired()) {
        QThread::msleep(100);
        held = heldValue(database, id, field);
    }
    return held;
}

class WaylandGrab : public testing::TestWithParam<RoadCase> {};

TEST_P(WaylandGrab, SelectionsByHandReachTheSlotsAndTheContact)
{
    const RoadCase road = GetParam();
    ASSERT_TRUE(haveSessionBus()) << "the test needs a session bus (dbus-run-session)";
    SwayPeer sway;
    ASSERT_TRUE(sway.started()) << qPrintable(sway.error());
    VirtualPointer pointer(sway);
    ASSERT_TRUE(pointer.started()) << qPrintable(pointer.error());

    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 20);
    qint64 id = 0;
    QString country;
    {
        const auto store = ContactStore::open(database);
        id = store->setting(QStringLiteral("current_id")).toLongLong();
        ASSERT_TRUE(store->contains(id));
        country = store->value(id, FieldId::Country);
    }
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());

    TempFolder files;
    files.write(QStringLiteral("program/Presets/Zip Lookup.isf"), service);
    files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Zip Lookup\r\n");
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nClose=1\nPressed=0\n");
    const QString pagePath = files.write(QStringLiteral("page.html"), page);
    QProcessEnvironment environment = sway.environment();
    environment.insert(QStringLiteral("HOME"), files.file(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), files.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), files.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("TRESSALINE_HOME"), files.file(QStringLiteral("program")));

    // Where the controls lie below the menu bar, on this platform and font.
    SessionProgram probe(environment, QStringLiteral(TRESSALINE_TEST_LAYOUT_PROBE), {});
    ASSERT_TRUE(probe.started() && probe.waitForExit(20000)) << "the layout probe failed";
    double dpi = 0;
    int menuBar = 0;
    for (const QString& line : probe.output().split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == u"DPI")
            dpi = words.value(1).toDouble();
        else if (words.value(0) == u"MENUBAR")
            menuBar = words.value(1).toInt();
    }
    ASSERT_GT(dpi, 0) << qPrintable(probe.output());

    QProcessEnvironment tressalineSession = environment;
    if (!road.x11ForTressaline)
        tressalineSession.remove(QStringLiteral("DISPLAY"));
    SessionProgram tressaline(tressalineSession, QStringLiteral(TRESSALINE_TEST_EXECUTABLE), {});
    ASSERT_TRUE(tressaline.started());
    SwayWindow mainWindow = sway.waitForWindow(
        [&](const SwayWindow& w) { return w.pid == tressaline.pid() && w.title == u"Tressaline"; },
        20000);
    ASSERT_NE(mainWindow.id, 0) << "no main window: " << qPrintable(tressaline.output());
    // sway keeps no X11 window above the others: the native window is the one chosen.
    EXPECT_EQ(mainWindow.shell, u"xdg_shell");
    sway.moveWindow(mainWindow, {900, 0});

    QProcessEnvironment browserSession =
        browserEnvironment(environment, files.file(QStringLiteral("browser-home")));
    QStringList arguments = browserArguments(road.browser, files.file(QStringLiteral("profile")),
                                             QRect(0, 0, 860, 780));
    if (road.browser == Browser::Firefox) {
        browserSession.insert(QStringLiteral("WAYLAND_DISPLAY"),
                              environment.value(QStringLiteral("WAYLAND_DISPLAY")));
        browserSession.insert(QStringLiteral("MOZ_ENABLE_WAYLAND"), QStringLiteral("1"));
    } else if (!road.throughXWayland) {
        browserSession.insert(QStringLiteral("WAYLAND_DISPLAY"),
                              environment.value(QStringLiteral("WAYLAND_DISPLAY")));
        arguments.replaceInStrings(QStringLiteral("--ozone-platform=x11"),
                                   QStringLiteral("--ozone-platform=wayland"));
    }
    if (road.browser == Browser::Chromium)
        arguments << QStringLiteral("--test-type"); // no bar about the flags over the page
    SessionProgram browser(browserSession, browserProgram(road.browser),
                           arguments << QUrl::fromLocalFile(pagePath).toString());
    ASSERT_TRUE(browser.started()) << qPrintable(browserName(road.browser));
    SwayWindow pageWindow = sway.waitForWindow(
        [&](const SwayWindow& w) { return w.title.startsWith(u"Paragraphs"); }, 60000);
    ASSERT_NE(pageWindow.id, 0) << "the browser shows no page: " << qPrintable(browser.output());
    EXPECT_EQ(pageWindow.shell, road.throughXWayland ? u"xwayland" : u"xdg_shell");
    sway.command(QStringLiteral("[con_id=%1] resize set 860 780").arg(pageWindow.id));
    sway.moveWindow(pageWindow, {0, 0});
    // Placed windows stay put: aim once sway reports them still, the browser at its size.
    const qint64 pageId = pageWindow.id, mainId = mainWindow.id;
    pageWindow = sway.waitForSettled(
        [&](const SwayWindow& w) { return w.id == pageId; },
        [](const SwayWindow& w) { return w.content.height() >= 700 && w.content.x() < 50; }, 30000);
    ASSERT_NE(pageWindow.id, 0) << "the browser never stood still at its place and size";
    mainWindow =
        sway.waitForSettled([&](const SwayWindow& w) { return w.id == mainId; },
                            [](const SwayWindow& w) { return w.content.x() >= 900; }, 30000);
    ASSERT_NE(mainWindow.id, 0) << "the main window never stood still at its place";

    const QPoint client = mainWindow.content.topLeft() + QPoint(0, menuBar);
    const auto at = [&](int left, int top, int width, int height) {
        return client + QPoint(twipsToPixels(left + width / 2.0, dpi),
                               twipsToPixels(top + height / 2.0, dpi));
    };
    const FormLayout layout = formLayout(0, 6);
    const auto grabButton = [&](int top) {
        return at(200 + 4245, layout.frameTop + top, 300, 285);
    };
    const QPoint contactGrab = grabButton(240), companyGrab = grabButton(600),
                 addressGrab = grabButton(950), zipGrab = grabButton(1650),
                 countryGrab = grabButton(2000);
    const QPoint inPage = pageWindow.content.topLeft();

    // Into the page first, as a user does before selecting: an X11 browser takes no
    // drag that begins with the press that focuses it. The drag's press comes once the
    // page has the focus, and later than a double click's interval after this click,
    // which it would otherwise count as its second.
    const auto intoPage = [&] {
        pointer.click(inPage + QPoint(600, 700));
        const SwayWindow focused = sway.waitForWindow(
            [&](const SwayWindow& w) { return w.id == pageId && w.focused; }, 10000);
        EXPECT_NE(focused.id, 0) << "the click gave the page no focus";
        QThread::msleep(600);
    };

    // Nothing selected yet: the grab leaves the slot (Tressaline's own selection of the
    // slot's text is no grab).
    intoPage();
    pointer.click(countryGrab);
    intoPage();

    // Three paragraphs by hand: the collector opens with them.
    pointer.drag(inPage + QPoint(10, 300), inPage + QPoint(10, pageWindow.content.height() - 15));
    ASSERT_TRUE(sway.waitForPrimaryHolding(QStringLiteral("Third paragraph here"), 20000))
        << "the drag selected no paragraphs: " << qPrintable(sway.primarySelection());
    pointer.click(contactGrab);
    const SwayWindow collector = sway.waitForWindow(
        [&](const SwayWindow& w) { return w.title == u"Smart Data Collector"; }, 10000);
    ASSERT_NE(collector.id, 0) << "no Smart Data Collector: " << qPrintable(tressaline.output());
    // Its lines, one grab each, in their order; the last one closes it.
    pointer.click(companyGrab);
    pointer.click(addressGrab);
    pointer.click(contactGrab);
    const auto collectorShown = [&] {
        const QList<SwayWindow> shown = sway.windows();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const SwayWindow& w) { return w.id == collector.id; });
    };
    const QDeadlineTimer closing(10000);
    while (collectorShown() && !closing.hasExpired())
        QThread::msleep(100);
    EXPECT_FALSE(collectorShown()) << "the collector stayed open";

    // The city line, dragged over from its left padding to past its end, into Zip: City,
    // State and Zip.
    intoPage();
    pointer.drag(inPage + QPoint(10, 170), inPage + QPoint(700, 170));
    ASSERT_TRUE(sway.waitForPrimaryHolding(QStringLiteral("62701"), 20000))
        << "the drag did not select the city line: " << qPrintable(sway.primarySelection());
    pointer.click(zipGrab);

    pointer.click(at(1950, layout.buttonsTop, 1275, 325)); // Update Contact
    const SwayWindow question = sway.waitForWindow(
        [&](const SwayWindow& w) {
            return w.pid == tressaline.pid() && w.id != mainWindow.id && w.title == u"Tressaline";
        },
        10000);
    ASSERT_NE(question.id, 0) << "Update Contact asked nothing: "
                              << qPrintable(tressaline.output());
    sway.command(QStringLiteral("[con_id=%1] focus").arg(question.id));
    ASSERT_NE(sway.waitForWindow(
                      [&](const SwayWindow& w) { return w.id == question.id && w.focused; }, 10000)
                  .id,
              0)
        << "the question never got the focus";
    const auto questionShown = [&] {
        const QList<SwayWindow> shown = sway.windows();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const SwayWindow& w) { return w.id == question.id; });
    };
    // Each wtype brings a new keyboard to the seat, whose keymap a client takes up in its
    // own time: a key that came before it is lost, so Yes is typed again while the
    // question stays.
    for (int attempt = 0; attempt < 3 && questionShown(); ++attempt) {
        QProcess typing;
        typing.setProcessEnvironment(environment);
        typing.start(QStringLiteral(TRESSALINE_TEST_WTYPE),
                     {QStringLiteral("-s"), QStringLiteral("500"), QStringLiteral("y")});
        ASSERT_TRUE(typing.waitForFinished(10000) && typing.exitCode() == 0)
            << "wtype failed: " << typing.readAllStandardError().constData();
        const QDeadlineTimer answered(10000);
        while (questionShown() && !answered.hasExpired())
            QThread::msleep(100);
    }
    ASSERT_FALSE(questionShown()) << "Yes never reached the question";

    EXPECT_EQ(waitForValue(database, id, FieldId::Zip, QStringLiteral("62701")), u"62701");
    EXPECT_EQ(heldValue(database, id, FieldId::State), u"IL");
    EXPECT_EQ(heldValue(database, id, FieldId::City), u"Springfield");
    EXPECT_EQ(heldValue(database, id, FieldId::Company), u"First paragraph here");
    EXPECT_EQ(heldValue(database, id, FieldId::Address1), u"Second paragraph here");
    EXPECT_EQ(heldValue(database, id, FieldId::Contact), u"Third paragraph here");
    EXPECT_EQ(heldValue(database, id, FieldId::Country), country);
    EXPECT_TRUE(tressaline.running()) << qPrintable(tressaline.output());
}

INSTANTIATE_TEST_SUITE_P(Browsers, WaylandGrab, testing::ValuesIn(roadCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
