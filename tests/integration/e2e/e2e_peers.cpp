/*
 * Builds a desktop of its own in temporary folders and controls the processes on it.
 * PrivateDesktop comes first, since its folders and environment serve both the browser and the
 * programs. DesktopBrowser does not start the browser: it writes a launcher script and a desktop
 * entry and registers them with xdg-mime. The number the launcher leaves in a file is the only
 * link by which the browser is later noticed and ended. LookupSite filters the requests its server
 * reports, and DesktopProgram holds one process until its destructor.
 */
#include "tests/integration/e2e/e2e_peers.h"

#include "tests/integration/capture/x11_peers.h"

#include <csignal>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {

const QString browserEntry = QStringLiteral("e2e-browser.desktop");

// Runs a short command of the desktop; its standard output, or empty text when it failed.
QByteArray runTool(const PrivateDesktop& desktop, const QString& program,
                   const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(desktop.environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput().trimmed();
}

// Gives 0 for a missing, empty or non-numeric file. Callers check for a positive number before
// they send a signal, because kill with 0 would reach the test's own process group.
pid_t readPid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(file.readAll().trimmed().toInt());
}

} // namespace

PrivateDesktop::PrivateDesktop(const QByteArray& display) : m_display(display)
{
    for (const char* sub : {"home", "config", "data/applications", "cache", "program"})
        QDir().mkpath(m_folder.file(QString::fromLatin1(sub)));
}

QProcessEnvironment PrivateDesktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), m_folder.file(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_folder.file(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("TRESSALINE_HOME"), programFolder());
    // Inherited from the session that runs the tests, these could lead the opener to that
    // desktop's own tool or to the browser named in BROWSER, or a program to Wayland instead of
    // the private display.
    for (const char* name :
         {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
          "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
          "LXQT_SESSION_CONFIG", "BROWSER", "DEFAULT_BROWSER"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

DesktopBrowser::DesktopBrowser(const PrivateDesktop& desktop, Browser browser)
{
    // On this return the pid file's name stays empty, so started() is false and the destructor has
    // nothing to end.
    if (QStandardPaths::findExecutable(browserProgram(browser)).isEmpty()) {
        m_error = QStringLiteral("no browser: %1 is not installed").arg(browserProgram(browser));
        return;
    }
    const TempFolder& folder = desktop.folder();
    m_pidFile = folder.file(QStringLiteral("browser.pid"));
    const QStringList flags = browserArguments(browser, folder.file(QStringLiteral("profile")),
                                               QRect(left, top, width, height));
    // In a session and process group of its own, so that its helpers end with it; the
    // group's number is written down for the test. A later start only hands its address
    // to the browser that runs.
    const QByteArray command = browserProgram(browser).toUtf8() + " " + flags.join(u' ').toUtf8();
    // The inner sh takes the pid file as $0, and the browser's command with the address as "$@".
    // setsid makes that shell the leader of a new group, and exec keeps its number, so the $$
    // written down is both the browser's pid and its group. On a later start the file is not
    // empty, and the first exec runs the browser without touching it.
    const QByteArray launcher = "#!/bin/sh\nexport MOZ_ENABLE_WAYLAND=0\n[ -s " +
                                m_pidFile.toUtf8() + " ] && exec " + command +
                                " \"$@\"\nexec setsid sh -c 'echo $$ > \"$0\"; exec \"$@\"' " +
                                m_pidFile.toUtf8() + " " + command + " \"$@\"\n";
    const QString launcherPath = folder.write(QStringLiteral("browser.sh"), launcher);
    QFile::setPermissions(launcherPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The opener puts the address in place of %u, and the script passes it on as "$@".
    folder.write(
        QStringLiteral("data/applications/") + browserEntry,
        "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" + launcherPath.toUtf8() +
            " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    for (const char* scheme : {"x-scheme-handler/http", "x-scheme-handler/https"}) {
        const QString type = QString::fromLatin1(scheme);
        runTool(desktop, QStringLiteral(TRESSALINE_TEST_XDG_MIME), {"default", browserEntry, type});
        // The result of setting the default is not looked at; asking back is what proves it. The
        // comparison is exact, so empty text from a failed query counts as an error too.
        const QByteArray chosen =
            runTool(desktop, QStringLiteral(TRESSALINE_TEST_XDG_MIME), {"query", "default", type});
        if (chosen != browserEntry.toUtf8())
            m_error =
                QStringLiteral("xdg-mime did not make the test browser the default for %1 (%2)")
                    .arg(type, QString::fromUtf8(chosen));
    }
}

bool DesktopBrowser::started() const
{
    // Tells that the launcher ran, not that the browser still does: the file stays after the
    // browser has ended.
    return readPid(m_pidFile) > 0;
}

// Reads the pid file in the desktop's folder, so the PrivateDesktop must outlive this object:
// declare it first.
DesktopBrowser::~DesktopBrowser()
{
    const pid_t group = readPid(m_pidFile);
    if (group <= 0)
        return;
    ::kill(-group, SIGTERM);
    // Not our child: it is gone when the signal finds nobody.
    const QDeadlineTimer deadline(5000);
    // Signal 0 only asks whether the process exists. This watches the group's leader for up to
    // five seconds, in steps of 50 ms.
    while (::kill(group, 0) == 0 && !deadline.hasExpired())
        QThread::msleep(50);
    ::kill(-group, SIGKILL); // helpers that outlived the browser
}

LookupSite::LookupSite()
    : ScriptServer(QStringLiteral(TRESSALINE_TEST_PYTHON),
                   QStringLiteral(TRESSALINE_TEST_LOOKUP_SITE))
{
}

// Requests for other paths are read and dropped, so they are lost to later calls. The match is by
// prefix: for "/lookup" the line "GET /lookup?city=x" fits, and mid(4) returns "/lookup?city=x".
QString LookupSite::nextRequest(const QString& path, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Each read gets only the time that is left, so unrelated requests cannot stretch the wait
        // beyond timeoutMs.
        const QByteArray line = readLine(int(deadline.remainingTime()));
        // The browser asks for its icon too.
        if (line.startsWith("GET " + path.toUtf8()))
            return QString::fromUtf8(line.mid(4));
        if (line.isEmpty())
            break;
    }
    return QString();
}

DesktopProgram::DesktopProgram(const PrivateDesktop& desktop, const QString& program,
                               const QStringList& arguments)
{
    m_process.setProcessEnvironment(desktop.environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    m_started = m_process.waitForStarted(5000);
    if (!m_started)
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
}

DesktopProgram::~DesktopProgram()
{
    stopPeer(m_process, false);
}

QString DesktopProgram::output()
{
    // readAll empties the process's buffer, so the text is collected here and each call returns
    // everything since the start.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

bool DesktopProgram::waitForExit(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}

QString tressalineExecutable()
{
    return QStringLiteral(TRESSALINE_TEST_EXECUTABLE);
}

QString layoutProbeExecutable()
{
    return QStringLiteral(TRESSALINE_TEST_LAYOUT_PROBE);
}
