/*
 * Starts a headless compositor, waits for it to become usable, and then drives it through
 * short-lived helper processes. The constructor runs start(), which fills in the two socket paths
 * and the X display; environment(), swaymsg() and whatever is built on them depend on those
 * values, so started() has to be checked first. Window queries take a fresh copy of sway's tree at
 * each call, and the waiting methods poll these copies until a condition holds or a deadline
 * passes. The pointer class keeps one helper process running and exchanges a line with it for each
 * action, so it needs a compositor that has already started.
 */
#include "tests/integration/wayland/sway_peer.h"

#include "tests/integration/capture/x11_peers.h"

#include <pwd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <unistd.h>

namespace {

// The user sway runs as when the test runs as root.
constexpr const char* swayUser = "nobody";

// Floating every titled window is what lets moveWindow() place it by coordinates. With
// focus_follows_mouse off, moving the pointer across a window does not change the focus; a click
// does. The resolution has to agree with SwayPeer::width and height, which the pointer helper is
// given as its range.
const char* const swayConfig = R"(output HEADLESS-1 resolution 1280x800 position 0 0
xwayland enable
for_window [title=".*"] floating enable
focus_follows_mouse no
)";

// Walks the tree depth first, tiled children before floating ones at each level, and appends to
// `windows`. Only nodes with a positive pid count as windows; outputs, workspaces and plain
// containers carry none, so the missing value reads as 0 and they are only descended into.
void collectWindows(const QJsonObject& node, QList<SwayWindow>& windows)
{
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            const QJsonObject object = child.toObject();
            if (object.value(QLatin1String("pid")).toInteger() > 0) {
                const QJsonObject rect = object.value(QLatin1String("rect")).toObject();
                const QJsonObject inner = object.value(QLatin1String("window_rect")).toObject();
                SwayWindow window;
                window.id = object.value(QLatin1String("id")).toInteger();
                window.pid = object.value(QLatin1String("pid")).toInteger();
                window.title = object.value(QLatin1String("name")).toString();
                window.shell = object.value(QLatin1String("shell")).toString();
                window.focused = object.value(QLatin1String("focused")).toBool();
                // window_rect is relative to rect, so the two origins are added while the size
                // comes from window_rect alone. A rect at (900, 0) with a window_rect at (2, 25)
                // gives content starting at (902, 25).
                window.content = QRect(rect.value(QLatin1String("x")).toInt() +
                                           inner.value(QLatin1String("x")).toInt(),
                                       rect.value(QLatin1String("y")).toInt() +
                                           inner.value(QLatin1String("y")).toInt(),
                                       inner.value(QLatin1String("width")).toInt(),
                                       inner.value(QLatin1String("height")).toInt());
                windows.append(window);
            }
            collectWindows(object, windows);
        }
    }
}

// The first file of `folder` whose name starts with `prefix`, without `excluded` ending.
QString findEntry(const QString& folder, const QString& prefix, const QString& excluded)
{
    // QDir::System is needed because Qt lists sockets as system entries, not as plain files. The
    // excluded ending matters because a lock file shares its socket's prefix: "wayland-1.lock"
    // beside "wayland-1".
    for (const QString& name : QDir(folder).entryList(QDir::System | QDir::Files))
        if (name.startsWith(prefix) && !name.endsWith(excluded))
            return QDir(folder).filePath(name);
    return QString();
}

} // namespace

// A failure is kept as text instead of thrown, and started() only tests whether that text is
// empty. The fallback message therefore keeps a false return without a reason from looking like
// success.
SwayPeer::SwayPeer()
{
    if (!start() && m_error.isEmpty())
        m_error = QStringLiteral("sway did not start");
}

SwayPeer::~SwayPeer()
{
    stopPeer(m_sway, false);
}

bool SwayPeer::start()
{
    // `user` stays null unless the test runs as root, so each use of it below is guarded by
    // `root`.
    const bool root = ::geteuid() == 0;
    const passwd* user = root ? ::getpwnam(swayUser) : nullptr;
    if (root && !user) {
        m_error = QStringLiteral("no user %1 to run sway as").arg(swayUser);
        return false;
    }
    // The compositor's user reaches its folder and config, and alone its runtime folder.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
    const QString config = m_folder.write(QStringLiteral("config"), swayConfig);
    // When root wrote the config, sway's user is neither its owner nor sure to be in its group, so
    // it reads the file through ReadOther.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    m_runtime = m_folder.file(QStringLiteral("runtime"));
    QDir().mkpath(m_runtime);
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (root &&
        ::chown(QFile::encodeName(m_runtime).constData(), user->pw_uid, user->pw_gid) != 0) {
        m_error = QStringLiteral("cannot hand the runtime folder to %1").arg(swayUser);
        return false;
    }

    // Built from nothing instead of from the system's environment, so that no display or session
    // variable of the surrounding desktop reaches sway. The WLR_ values select a backend without a
    // screen, allow a start without input devices and render in software, so no GPU is needed.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_sway.setProcessEnvironment(environment);
    // sway logs to standard error; merging the channels lets log() find those messages with a
    // single read.
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    m_sway.setWorkingDirectory(m_folder.path());
    const QStringList swayArguments{QStringLiteral("-c"), config};
    // setpriv replaces itself with sway after changing the ids, so m_sway refers to the compositor
    // itself and not to a wrapper around it.
    if (root)
        m_sway.start(QStringLiteral("setpriv"),
                     QStringList{QStringLiteral("--reuid=%1").arg(user->pw_uid),
                                 QStringLiteral("--regid=%1").arg(user->pw_gid),
                                 QStringLiteral("--clear-groups"),
                                 QStringLiteral(TRESSALINE_TEST_SWAY)} +
                         swayArguments);
    else
        m_sway.start(QStringLiteral(TRESSALINE_TEST_SWAY), swayArguments);
    if (!m_sway.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start sway: %1").arg(m_sway.errorString());
        return false;
    }
    // One budget of 15 seconds covers both the sockets and the X display: if the sockets take 14,
    // one second is left for the display. The first loop also ends early when sway exits.
    const QDeadlineTimer deadline(15000);
    while ((m_waylandSocket.isEmpty() || m_ipcSocket.isEmpty()) && !deadline.hasExpired() &&
           m_sway.state() == QProcess::Running) {
        QThread::msleep(50);
        m_waylandSocket = findEntry(m_runtime, QStringLiteral("wayland-"), QStringLiteral(".lock"));
        m_ipcSocket = findEntry(m_runtime, QStringLiteral("sway-ipc."), QStringLiteral(".lock"));
    }
    if (m_waylandSocket.isEmpty() || m_ipcSocket.isEmpty()) {
        m_error = QStringLiteral("sway made no sockets: %1").arg(log());
        return false;
    }
    // XWayland's display, and root let in to it: asked inside the session.
    const QString answer = m_runtime + QStringLiteral("/x11-display");
    // The shell inherits DISPLAY from sway, which is how the test learns the number. The text is
    // written to a side file and then renamed, so the loop below finds either no file or a
    // complete one, never a half-written line.
    command(QStringLiteral("exec sh -c 'xhost +si:localuser:root >/dev/null 2>&1; "
                           "echo \"$DISPLAY\" > %1.new && mv %1.new %1'")
                .arg(answer));
    while (!deadline.hasExpired()) {
        QFile file(answer);
        if (file.open(QIODevice::ReadOnly)) {
            m_x11Display = file.readAll().trimmed();
            break;
        }
        QThread::msleep(50);
    }
    if (m_x11Display.isEmpty()) {
        m_error = QStringLiteral("sway started no XWayland: %1").arg(log());
        return false;
    }
    return true;
}

QProcessEnvironment SwayPeer::environment() const
{
    // WAYLAND_DISPLAY holds a full path because the client's XDG_RUNTIME_DIR is not the folder
    // where the socket lies; a bare name would be looked up there and not found. QT_QPA_PLATFORM
    // is removed so that a Qt client chooses its platform itself unless the caller sets one again.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_x11Display));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_clientRuntime.path());
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

// The socket is passed with -s, so the tool does not rely on SWAYSOCK in the test's own
// environment. A failed start, a timeout and a non-zero exit code all give an empty reply.
QByteArray SwayPeer::swaymsg(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(TRESSALINE_TEST_SWAYMSG),
               QStringList{QStringLiteral("-s"), m_ipcSocket} + arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput();
}

QByteArray SwayPeer::command(const QString& command)
{
    return swaymsg({command});
}

// A failed query parses to an empty object and so gives an empty list, which callers cannot tell
// from a session without windows.
QList<SwayWindow> SwayPeer::windows()
{
    QList<SwayWindow> windows;
    collectWindows(
        QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}))
            .object(),
        windows);
    return windows;
}

// Looks at least once, even with a timeout of 0. The deadline is checked only between looks, so a
// slow swaymsg can stretch the wait beyond `timeoutMs`.
SwayWindow SwayPeer::waitForWindow(const std::function<bool(const SwayWindow&)>& accepted,
                                   int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        for (const SwayWindow& window : windows())
            if (accepted(window))
                return window;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return SwayWindow();
}

SwayWindow SwayPeer::waitForSettled(const std::function<bool(const SwayWindow&)>& accepted,
                                    const std::function<bool(const SwayWindow&)>& settled,
                                    int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    SwayWindow last;
    do {
        SwayWindow now;
        for (const SwayWindow& window : windows())
            if (accepted(window))
                now = window;
        // `last` starts with id 0, so at least two looks are needed. If x must reach 900 and the
        // looks report 0, 900, 900, the second is settled but differs from the first, and the
        // third is returned.
        if (now.id != 0 && settled(now) && now.id == last.id && now.content == last.content)
            return now;
        last = now;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return SwayWindow();
}

// --no-newline keeps wl-paste from adding a line end that the selection does not hold.
QString SwayPeer::primarySelection()
{
    QProcess paste;
    paste.setProcessEnvironment(environment());
    paste.start(QStringLiteral(TRESSALINE_TEST_WL_PASTE),
                {QStringLiteral("--primary"), QStringLiteral("--no-newline")});
    if (!paste.waitForFinished(10000) || paste.exitCode() != 0)
        return QString();
    return QString::fromUtf8(paste.readAllStandardOutput());
}

// An empty `part` is contained in any text, so it succeeds at the first look even when nothing is
// selected.
bool SwayPeer::waitForPrimaryHolding(const QString& part, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (primarySelection().contains(part))
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

// Sends, for example, "[con_id=7] move position 900 0". The reply is ignored and a client may
// still be adjusting afterwards, so use waitForSettled() before aiming at the window.
void SwayPeer::moveWindow(const SwayWindow& window, QPoint point)
{
    command(QStringLiteral("[con_id=%1] move position %2 %3")
                .arg(window.id)
                .arg(point.x())
                .arg(point.y()));
}

// Reading drains the process's buffer: each call returns only output that arrived since the last
// one, cut to its final 2000 characters.
QString SwayPeer::log()
{
    return QString::fromLocal8Bit(m_sway.readAll()).right(2000);
}

// The helper's first line must be exactly "ready"; anything else, an empty line included, becomes
// the error together with its standard error output.
VirtualPointer::VirtualPointer(const SwayPeer& sway)
{
    m_process.setProcessEnvironment(sway.environment());
    m_process.start(QStringLiteral(TRESSALINE_TEST_VIRTUAL_POINTER),
                    {QString::number(SwayPeer::width), QString::number(SwayPeer::height)});
    m_process.waitForStarted(5000);
    const QByteArray ready = readLine(m_process, 5000);
    if (ready != "ready")
        m_error = QStringLiteral("the virtual pointer did not start: %1 %2")
                      .arg(QString::fromLocal8Bit(ready),
                           QString::fromLocal8Bit(m_process.readAllStandardError()));
}

VirtualPointer::~VirtualPointer()
{
    stopPeer(m_process, true);
}

// Waiting for the answer keeps actions in step: a press is not sent before the preceding move has
// been answered.
void VirtualPointer::send(const QByteArray& command)
{
    m_process.write(command + '\n');
    m_process.waitForBytesWritten(1000);
    readLine(m_process, 5000); // "ok" once the compositor has it
}

void VirtualPointer::move(QPoint point)
{
    send("move " + QByteArray::number(point.x()) + ' ' + QByteArray::number(point.y()));
}

// The pairs follow each other without a pause, so a count of 2 can register as a double click; a
// count of 0 only moves the pointer.
void VirtualPointer::click(QPoint point, int count)
{
    move(point);
    for (int i = 0; i < count; ++i) {
        send("press");
        send("release");
    }
}

void VirtualPointer::drag(QPoint from, QPoint to)
{
    move(from);
    QThread::msleep(50);
    send("press");
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from `from`, so rounding does not add up and the tenth step lands
        // exactly on `to`. From x 10 to x 700 the first step is 10 + 690 * 1 / 10 = 79 and the
        // last is 700.
        move(from + (to - from) * i / steps);
        QThread::msleep(30);
    }
    send("release");
}
