#include "tests/integration/capture/browser_peers.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

// Firefox's preferences: no first-run or default-browser questions, no reports, updates
// or background services, and every address outside the loopback sent to a closed port.
const char* const firefoxPreferences = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.prefetch-next", false);
user_pref("network.trr.mode", 5);
user_pref("browser.newtabpage.enabled", false);
user_pref("services.settings.server", "http://127.0.0.1:9/");
user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", 9);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", 9);
user_pref("network.proxy.no_proxies_on", "127.0.0.1,localhost");
)";

} // namespace

QString browserName(Browser browser)
{
    return browser == Browser::Chromium ? QStringLiteral("Chromium") : QStringLiteral("Firefox");
}

QString browserProgram(Browser browser)
{
    return browser == Browser::Chromium ? QStringLiteral(TRESSALINE_TEST_CHROMIUM)
                                        : QStringLiteral(TRESSALINE_TEST_FIREFOX);
}

QString browserTitleSuffix(Browser browser)
{
    return browser == Browser::Chromium ? QStringLiteral(" - Chromium")
                                        : QStringLiteral(" \u2014 Mozilla Firefox");
}

QStringList browserArguments(Browser browser, const QString& profileFolder, const QRect& frame)
{
    QDir().mkpath(profileFolder);
    if (browser == Browser::Firefox) {
        QFile preferences(profileFolder + QStringLiteral("/user.js"));
        if (preferences.open(QIODevice::WriteOnly))
            preferences.write(firefoxPreferences);
        // Where the main window opens, as Firefox remembers it.
        QFile windows(profileFolder + QStringLiteral("/xulstore.json"));
        if (windows.open(QIODevice::WriteOnly))
            windows.write(QStringLiteral(R"({"chrome://browser/content/browser.xhtml":)"
                                         R"({"main-window":{"screenX":"%1","screenY":"%2",)"
                                         R"("width":"%3","height":"%4","sizemode":"normal"}}})")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .toUtf8());
        // A later start with the same profile hands its address to the browser that runs.
        return {QStringLiteral("--profile"), profileFolder};
    }
    QStringList arguments;
    if (::geteuid() == 0)
        arguments << QStringLiteral("--no-sandbox"); // Chromium refuses to run as root with it
    arguments << QStringLiteral("--user-data-dir=") + profileFolder
              << QStringLiteral("--no-first-run") << QStringLiteral("--disable-gpu")
              << QStringLiteral("--disable-background-networking")
              << QStringLiteral("--disable-component-update") << QStringLiteral("--disable-sync")
              << QStringLiteral("--disable-quic") << QStringLiteral("--ozone-platform=x11")
              << QStringLiteral("--password-store=basic");
    if (!frame.isEmpty())
        arguments << QStringLiteral("--window-position=%1,%2").arg(frame.x()).arg(frame.y())
                  << QStringLiteral("--window-size=%1,%2").arg(frame.width()).arg(frame.height());
    return arguments;
}

QProcessEnvironment browserEnvironment(QProcessEnvironment environment, const QString& home)
{
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("MOZ_ENABLE_WAYLAND"), QStringLiteral("0"));
    // Nothing of the user's home is read or written.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    return environment;
}
