/*
 * Runs a real browser in a home folder of its own and talks to it over the session bus through the
 * host that the browser starts. The constructor registers the host, adds the extension, starts the
 * browser and waits for the host's bus name; the first step that fails leaves its reason in
 * m_error, which is what started() reads. Later calls find the host by the browser's process id,
 * and open() finds the browser by starting it again with the same arguments and environment. The
 * destructor ends the browser's whole process group.
 */
#include "tests/integration/bridge/extension_browser_peer.h"

#include "bridge/page_bridge_bus.h"

#include <csignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <unistd.h>

namespace {

constexpr int StartPatience = 90000; // a browser's first start beside a loaded machine
constexpr int AnswerPatience = 60000;

// What Firefox needs beside the test profile's preferences: unsigned extensions, and the
// one in the profile's extensions folder enabled without asking.
const char* const firefoxExtensionPreferences =
    R"(user_pref("xpinstall.signatures.required", false);
user_pref("extensions.autoDisableScopes", 0);
user_pref("extensions.enabledScopes", 15);
user_pref("extensions.install.requireBuiltInCerts", false);
)";

// QFile::copy does not overwrite, so an old target is removed first. A folder that could not be
// made shows as a failed copy.
bool copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

ExtensionBrowserPeer::ExtensionBrowserPeer(Browser browser, BrowserDesktop desktop,
                                           const QString& url)
    : m_browser(browser), m_desktop(std::move(desktop))
{
    // The host registered where scripts/run registers it for the user.
    const QString manifests = QStringLiteral(TRESSALINE_BRIDGE_MANIFESTS);
    const QString registered =
        browser == Browser::Chromium
            ? m_home.file(".config/chromium/NativeMessagingHosts/org.tressaline.page_bridge.json")
            : m_home.file(".mozilla/native-messaging-hosts/org.tressaline.page_bridge.json");
    const QString manifest = manifests + (browser == Browser::Chromium ? "/chromium" : "/firefox") +
                             "/org.tressaline.page_bridge.json";
    if (!copyFile(manifest, registered)) {
        m_error = "cannot register the host manifest " + manifest;
        return;
    }
    const QStringList startArguments = arguments();
    if (browser == Browser::Firefox) {
        // Append keeps what user.js already holds. QFile creates the file but not its folder, so
        // the profile has to exist by now. The file is closed at the end of this block, before the
        // browser starts and reads it.
        QFile preferences(m_home.file("profile/user.js"));
        if (!preferences.open(QIODevice::Append) ||
            preferences.write(firefoxExtensionPreferences) < 0 ||
            !copyFile(QStringLiteral(TRESSALINE_EXTENSION_XPI),
                      m_home.file("profile/extensions/page-bridge@tressaline.org.xpi"))) {
            m_error = QStringLiteral("cannot install the extension into the Firefox profile");
            return;
        }
    }
    m_process.setProcessEnvironment(environment());
    // Runs in the child before the browser does and makes it the leader of a new process group,
    // whose id is its pid. The destructor can then signal the browser's children without hitting
    // the test.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(browserProgram(browser), startArguments + QStringList{url});
    if (!m_process.waitForStarted(StartPatience)) {
        m_error = "cannot start " + browserProgram(browser) + ": " + m_process.errorString();
        return;
    }
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // Also stops when the browser ends, so a crash at start does not use up the whole wait. That
    // is why the name is checked once more below.
    const bool onBus = QTest::qWaitFor(
        [&] {
            return bus->isServiceRegistered(serviceName()).value() ||
                   m_process.state() == QProcess::NotRunning;
        },
        StartPatience);
    if (!onBus || !bus->isServiceRegistered(serviceName()).value())
        m_error = QStringLiteral("the extension's host never came on the bus as %1; the browser "
                                 "said: %2")
                      .arg(serviceName(), QString::fromLocal8Bit(m_process.readAllStandardError()));
}

ExtensionBrowserPeer::~ExtensionBrowserPeer()
{
    // A process that has ended has pid 0, and kill with 0 would signal the test's own group.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Kept in a variable because processId() turns 0 once the browser has finished, and the last
    // kill still needs the group.
    const pid_t group = pid_t(m_process.processId());
    ::kill(-group, SIGTERM);
    if (!m_process.waitForFinished(10000))
        ::kill(-group, SIGKILL);
    m_process.waitForFinished(5000);
    ::kill(-group, SIGKILL); // child processes that outlived the browser, the host among them
}

// The host names itself after its parent process, so this matches when the process started here is
// the one that starts the host: pid 4321 gives a name ending in b4321.
QString ExtensionBrowserPeer::serviceName() const
{
    return QLatin1String(PageBridgeServicePrefix) + "b" + QString::number(m_process.processId());
}

QStringList ExtensionBrowserPeer::arguments() const
{
    if (m_browser == Browser::Firefox)
        return browserArguments(m_browser, m_home.file("profile"), QRect(100, 50, 900, 600));
    // The default folder of a user's Chromium, where its user-level hosts are looked up.
    QStringList arguments =
        browserArguments(m_browser, m_home.file(".config/chromium"), QRect(100, 50, 900, 600)) +
        QStringList{QStringLiteral("--load-extension=" TRESSALINE_EXTENSION_SOURCE),
                    QStringLiteral("--disable-features=DisableLoadExtensionCommandLineSwitch")};
    // Firefox has returned above; it is switched to Wayland through its environment instead.
    if (m_desktop.wayland)
        arguments.replaceInStrings(QStringLiteral("--ozone-platform=x11"),
                                   QStringLiteral("--ozone-platform=wayland"));
    return arguments;
}

QProcessEnvironment ExtensionBrowserPeer::environment() const
{
    QProcessEnvironment environment = browserEnvironment(m_desktop.session, m_home.path());
    if (m_desktop.wayland) {
        // Native on the compositor, with no X server to fall back on.
        environment.insert("WAYLAND_DISPLAY", m_desktop.session.value("WAYLAND_DISPLAY"));
        environment.insert("MOZ_ENABLE_WAYLAND", "1");
        environment.remove("DISPLAY");
    }
    return environment;
}

bool ExtensionBrowserPeer::open(const QString& url)
{
    // The second start hands its address to the browser that runs and ends.
    QProcess opener;
    // The home and profile must be those of the running browser, or the second start would become
    // a browser of its own and not end.
    opener.setProcessEnvironment(environment());
    QStringList openArguments = arguments();
    if (m_browser == Browser::Firefox)
        openArguments << QStringLiteral("--new-tab");
    opener.start(browserProgram(m_browser), openArguments + QStringList{url});
    return opener.waitForFinished(StartPatience) && opener.exitCode() == 0;
}

QJsonObject ExtensionBrowserPeer::ask(const char* method) const
{
    QDBusInterface bridge(serviceName(), QLatin1String(PageBridgePath),
                          QLatin1String(PageBridgeInterface));
    // Blocks until the host replies or D-Bus gives up; an error becomes an object without a url,
    // so answerFor() goes on asking.
    const QDBusReply<QString> reply = bridge.call(QLatin1String(method));
    if (!reply.isValid())
        return {{"error", reply.error().name()}, {"message", reply.error().message()}};
    return QJsonDocument::fromJson(reply.value().toUtf8()).object();
}

QJsonObject ExtensionBrowserPeer::answerFor(const char* method, const QString& url,
                                            const QString& title)
{
    QJsonObject answer;
    // The new tab takes its time to load and to come to the front; a caller that got
    // another page's answer reports it.
    [[maybe_unused]] const bool came = QTest::qWaitFor(
        [&] {
            // The time limit is checked between calls, so a slow last call can run past
            // AnswerPatience. Each round overwrites the answer, which leaves the last one for the
            // caller when none matched.
            answer = ask(method);
            return answer.value("url").toString() == url &&
                   answer.value("title").toString() == title;
        },
        AnswerPatience);
    return answer;
}
