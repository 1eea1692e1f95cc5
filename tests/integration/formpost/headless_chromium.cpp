#include "tests/integration/formpost/headless_chromium.h"

#include <csignal>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <unistd.h>

ChromiumRun dumpDomAfterLoad(const QString& pagePath, const QString& profileFolder, int timeoutMs)
{
    ChromiumRun run;
    const QDir profile(profileFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the user's home is read or written.
    environment.insert("HOME", profile.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", profile.filePath("home/.config"));
    environment.insert("XDG_CACHE_HOME", profile.filePath("home/.cache"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Its own process group, so that its helper processes end with it.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    QStringList arguments;
    if (::geteuid() == 0)
        arguments << "--no-sandbox"; // Chromium refuses to run as root with it
    arguments << "--headless"
              << "--disable-gpu"
              << "--no-first-run"
              << "--disable-background-networking"
              << "--disable-component-update"
              << "--disable-sync"
              << "--disable-quic"
              // A proxy of the environment must not stand between the page and the server.
              << "--no-proxy-server"
              << "--user-data-dir=" + profile.filePath("profile") << "--password-store=basic"
              << "--dump-dom" << QUrl::fromLocalFile(pagePath).toString();
    process.start(QStringLiteral(TRESSALINE_TEST_CHROMIUM), arguments);
    if (!process.waitForStarted(10000)) {
        run.error = "cannot start chromium: " + process.errorString();
        return run;
    }
    const pid_t group = pid_t(process.processId());
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        run.error = QStringLiteral("chromium did not finish within %1 ms").arg(timeoutMs);
        ::kill(-group, SIGTERM);
        if (!process.waitForFinished(5000))
            ::kill(-group, SIGKILL);
        process.waitForFinished(3000);
    }
    ::kill(-group, SIGKILL); // helpers that outlived the browser
    run.exitCode = process.exitCode();
    run.dom = process.readAllStandardOutput();
    run.output = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
