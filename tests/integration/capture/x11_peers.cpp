#include "tests/integration/capture/x11_peers.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

QByteArray readLine(QProcess& process, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray output;
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        if (!process.canReadLine())
            process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
        if (process.canReadLine())
            return process.readLine().trimmed();
    }
    return QByteArray();
}

void stopPeer(QProcess& process, bool byInput)
{
    if (process.state() == QProcess::NotRunning)
        return;
    if (byInput) {
        process.closeWriteChannel();
        if (process.waitForFinished(1000))
            return;
    }
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

XvfbPeer::XvfbPeer(WindowManager windowManager, const QByteArray& screen)
{
    if (windowManager == WindowManager::KWinWayland) {
        startKWinWayland(screen);
        return;
    }
    // -displayfd makes Xvfb take the first free display number and print it; the lock
    // files keep parallel tests apart. Local connections only.
    m_process.setProgram(QStringLiteral(TRESSALINE_TEST_XVFB));
    m_process.setArguments({"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                            QString::fromLatin1(screen + "x24")});
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start Xvfb: %1").arg(m_process.errorString());
        return;
    }
    const QByteArray number = readLine(m_process, 10000);
    bool ok = false;
    number.toUInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb did not start: %1")
                      .arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        return;
    }
    m_display = ":" + number;
    if (windowManager == WindowManager::Openbox || windowManager == WindowManager::KWin)
        startWindowManager(windowManager);
}

namespace {
// True once a window manager manages new windows: it frames a window we map. It announces
// itself on the root before it is ready, and a window mapped in between stays unmanaged,
// so each try maps a fresh window.
bool windowManagerManages(Display* display, int timeoutMs)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = StructureNotifyMask;
    const Window probe =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWEventMask, &attributes);
    XMapWindow(display, probe);
    XFlush(display);
    const QDeadlineTimer deadline(timeoutMs);
    bool framed = false;
    while (!framed && !deadline.hasExpired()) {
        while (!framed && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            framed = event.type == ReparentNotify && event.xreparent.window == probe &&
                     event.xreparent.parent != DefaultRootWindow(display);
        }
        if (!framed)
            QThread::msleep(10);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}
} // namespace

void XvfbPeer::startWindowManager(WindowManager windowManager)
{
    const bool kwin = windowManager == WindowManager::KWin;
    const QString name = kwin ? QStringLiteral("kwin_x11") : QStringLiteral("openbox");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
    if (kwin) {
        // Xvfb has no GL worth compositing with; the frames are the same without it.
        environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        environment.insert(QStringLiteral("HOME"), m_windowManagerHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_windowManagerHome.file("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_windowManagerHome.file("data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_windowManagerHome.file("cache"));
        // No session bus: on the test's, KWin would start desktop services that outlive
        // the test.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_windowManagerHome.file("no-bus"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProgram(kwin ? QStringLiteral(TRESSALINE_TEST_KWIN_X11)
                                    : QStringLiteral(TRESSALINE_TEST_OPENBOX));
    m_windowManager.start();
    const QByteArray display = m_display;
    m_display.clear(); // started() says false until the window manager is up
    if (!m_windowManager.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(name, m_windowManager.errorString());
        return;
    }
    // KWin loads its plugins before it manages anything.
    if (waitUntilManaging(display, name, kwin ? 30000 : 10000))
        m_display = display;
}

QString XvfbPeer::windowManagerLog()
{
    QFile log(m_windowManagerHome.file(QStringLiteral("log")));
    const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    return QString::fromLocal8Bit(m_windowManager.readAllStandardError() + logged);
}

bool XvfbPeer::waitUntilManaging(const QByteArray& display, const QString& name, int timeoutMs)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection) {
        m_error = QStringLiteral("cannot connect to the X server on %1")
                      .arg(QString::fromLatin1(display));
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    bool running = false;
    while (!running && !deadline.hasExpired() && m_windowManager.state() == QProcess::Running)
        running = windowManagerManages(connection, 300);
    XCloseDisplay(connection);
    if (!running)
        m_error = QStringLiteral("%1 did not start: %2").arg(name, windowManagerLog());
    return running;
}

void XvfbPeer::startKWinWayland(const QByteArray& screen)
{
    const QList<QByteArray> size = screen.split('x');
    const QString runtime = m_windowManagerHome.file(QStringLiteral("runtime"));
    const QString displayFile = m_windowManagerHome.file(QStringLiteral("display"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // A virtual output has no GL worth compositing with: KWin paints with QPainter.
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    environment.insert(QStringLiteral("HOME"), m_windowManagerHome.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_windowManagerHome.file("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_windowManagerHome.file("data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_windowManagerHome.file("cache"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_windowManagerHome.file("no-bus"));
    m_windowManager.setProcessEnvironment(environment);
    // Its output goes to a file: a pipe nobody reads while the test waits would stop it.
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(m_windowManagerHome.file(QStringLiteral("log")));
    // XWayland takes the first free display; the program KWin starts once XWayland is up
    // tells which.
    m_windowManager.setArguments(
        {"--virtual", "--xwayland", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
         "--socket", "wayland-test", "--width", QString::fromLatin1(size.value(0)), "--height",
         QString::fromLatin1(size.value(1)),
         QStringLiteral("/bin/sh -c 'echo \"$DISPLAY\" > %1'").arg(displayFile)});
    m_windowManager.setProgram(QStringLiteral(TRESSALINE_TEST_KWIN_WAYLAND));
    m_windowManager.start();
    if (!m_windowManager.waitForStarted(5000)) {
        // Debian gives kwin_wayland the file capability cap_sys_resource; where that is
        // outside the bounding set (in a container) exec refuses the file. A copy carries
        // no file capability and runs the same.
        const QString copy = m_windowManagerHome.file(QStringLiteral("kwin_wayland"));
        if (!QFile::copy(QStringLiteral(TRESSALINE_TEST_KWIN_WAYLAND), copy) ||
            !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner)) {
            m_error =
                QStringLiteral("cannot start kwin_wayland: %1").arg(m_windowManager.errorString());
            return;
        }
        m_windowManager.setProgram(copy);
        m_windowManager.start();
        if (!m_windowManager.waitForStarted(5000)) {
            m_error =
                QStringLiteral("cannot start kwin_wayland: %1").arg(m_windowManager.errorString());
            return;
        }
    }
    const QDeadlineTimer deadline(30000);
    QByteArray display;
    while (display.isEmpty() && !deadline.hasExpired() &&
           m_windowManager.state() == QProcess::Running) {
        m_windowManager.waitForFinished(100);
        QFile file(displayFile);
        if (file.open(QIODevice::ReadOnly))
            display = file.readAll().trimmed();
    }
    if (display.isEmpty()) {
        m_error = QStringLiteral("kwin_wayland started no XWayland: %1").arg(windowManagerLog());
        return;
    }
    if (waitUntilManaging(display, QStringLiteral("kwin_wayland"),
                          int(std::max<qint64>(deadline.remainingTime(), 1000))))
        m_display = display;
}

XvfbPeer::~XvfbPeer()
{
    stopPeer(m_windowManager, false);
    stopPeer(m_process, false);
}

TestClientPeer::TestClientPeer(const QByteArray& display, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(QStringLiteral(TRESSALINE_TEST_CLIENT));
    m_process.setArguments(arguments);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start the test client: %1").arg(m_process.errorString());
        return;
    }
    const QByteArray line = readLine(m_process, 10000);
    const QList<QByteArray> words = line.split(' ');
    if (words.value(0) != "READY") {
        m_error = QStringLiteral("the test client did not start: %1%2")
                      .arg(QString::fromLatin1(line),
                           QString::fromLocal8Bit(m_process.readAllStandardError()));
        return;
    }
    for (qsizetype i = 1; i < words.size(); ++i)
        m_windows.append(words[i].toULongLong());
    m_started = true;
}

TestClientPeer::~TestClientPeer()
{
    stopPeer(m_process, true);
}

QByteArray TestClientPeer::readClipboardWithEventLoop(int timeoutMs)
{
    m_process.write("read\n");
    m_process.waitForBytesWritten(1000);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        if (m_process.canReadLine() || m_process.waitForReadyRead(5))
            if (m_process.canReadLine())
                return m_process.readLine().trimmed();
    }
    return QByteArray();
}

TestClientPeer::Stats TestClientPeer::stats()
{
    m_process.write("stats\n");
    m_process.waitForBytesWritten(1000);
    const QList<QByteArray> words = readLine(m_process, 5000).split(' ');
    Stats stats;
    if (words.size() == 4 && words[0] == "STATS") {
        stats.utf8Requests = words[1].toInt();
        stats.stringRequests = words[2].toInt();
        stats.bytesHandedOver = words[3].toLongLong();
    }
    return stats;
}

long firstPropertyItem(Display* display, WindowHandle window, const char* name, long fallback)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long item = fallback;
    if (XGetWindowProperty(display, Window(window), XInternAtom(display, name, False), 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        format == 32 && count >= 1)
        item = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return item;
}

WindowHandle activeWindow(const QByteArray& display)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return 0;
    const long active =
        firstPropertyItem(connection, DefaultRootWindow(connection), "_NET_ACTIVE_WINDOW", 0);
    XCloseDisplay(connection);
    return WindowHandle(active);
}

bool isMinimized(const QByteArray& display, WindowHandle window)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    const long state = firstPropertyItem(connection, window, "WM_STATE", WithdrawnState);
    XCloseDisplay(connection);
    return state == IconicState;
}
