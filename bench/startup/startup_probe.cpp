// Start-up of Tressaline to its shown, filled window against a bare Qt window started the
// same way, on a private Xvfb with a real contactbook on the private session bus; and the
// peak memory of each after start-up.
// Run it as: dbus-run-session -- startup_probe [runs [program...]]
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
// No window manager: a program's own top-level window is mapped on the root, where the
// probe sees it, and is on screen at once (a manager would map its frame instead).
constexpr XvfbPeer::WindowManager noWindowManager = XvfbPeer::WindowManager::None;
} // namespace

// After Qt's headers: Xlib defines macros (None, Bool) that Qt's headers use as names.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int contactCount = 100'000;
// After the window is mapped, the time given to the first paint before the peak memory
// is read.
constexpr int settleMs = 1000;

struct Start {
    double seconds = 0; // process start to its top-level window mapped
    double peakKiB = 0; // VmHWM once started
};

double peakMemoryKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Starts `program` (path and arguments) and waits for a top-level window of its own to
// be mapped: without a window manager, a mapped window is on screen at once.
std::optional<Start> measure(Display* x, const QStringList& program,
                             const QProcessEnvironment& environment)
{
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True); // drop what earlier runs left
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Clock::time_point begin = Clock::now();
    process.start(program.first(), program.mid(1));
    if (!process.waitForStarted(5000))
        return std::nullopt;
    const long pid = long(process.processId());
    std::optional<Start> result;
    const Clock::time_point deadline = begin + std::chrono::seconds(20);
    while (!result && Clock::now() < deadline && process.state() != QProcess::NotRunning) {
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        if (XPending(x) == 0)
            ::poll(&connection, 1, 50);
        while (!result && XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                firstPropertyItem(x, event.xmap.window, "_NET_WM_PID", 0) == pid)
                result = Start{std::chrono::duration<double>(Clock::now() - begin).count(), 0};
        }
    }
    if (result) {
        QThread::msleep(settleMs);
        result->peakKiB = peakMemoryKiB(process.processId());
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString shownName(const QStringList& program)
{
    return (QFileInfo(program.first()).fileName() + u' ' + program.mid(1).join(u' ')).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    if (!haveSessionBus()) {
        std::fprintf(stderr, "No session bus: run under dbus-run-session.\n");
        return 1;
    }
    XvfbPeer xvfb(noWindowManager);
    if (!xvfb.started()) {
        std::fprintf(stderr, "%s\n", qPrintable(xvfb.error()));
        return 1;
    }
    ContactBookPeer contactbook;
    std::printf("Writing a demo database of %d contacts...\n", contactCount);
    std::fflush(stdout);
    const QString database = contactbook.makeDemo(QStringLiteral("startup.dbf"), contactCount);
    if (!contactbook.start({database})) {
        std::fprintf(stderr, "%s\n", qPrintable(contactbook.error()));
        return 1;
    }
    Display* x = XOpenDisplay(xvfb.display().constData());
    if (!x) {
        std::fprintf(stderr, "Cannot open display %s.\n", xvfb.display().constData());
        return 1;
    }

    // Every program gets the same environment: the display, and folders of its own so
    // that no user's settings or runtime files take part.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb.display()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("TRESSALINE_HOME"), home.filePath(QStringLiteral("program")));
    // The runtime folder lies in memory, as a desktop session's does (/run/user/<uid>):
    // on a disk, the start's lock file would wait for its own flush to the disk.
    QTemporaryDir runtimeParent(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/startup-probe-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/startup-probe-XXXXXX"));
    const QString runtime = runtimeParent.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    // Tressaline (or the programs given after the number of runs), then the limits: the
    // bare window, the bare window with a line of text, and the bare window with the main
    // window's widgets and menu bar.
    QList<QStringList> programs;
    for (int i = 2; i < argc; ++i)
        programs.append(QString::fromLocal8Bit(argv[i]).split(u' '));
    if (programs.isEmpty())
        programs.append({QStringLiteral(TRESSALINE_EXECUTABLE)});
    const qsizetype bare = programs.size(), text = bare + 1, widgets = bare + 2;
    programs.append({QStringLiteral(BARE_QT_WINDOW_EXECUTABLE)});
    programs.append({QStringLiteral(BARE_QT_WINDOW_EXECUTABLE), QStringLiteral("--text")});
    programs.append({QStringLiteral(BARE_QT_WINDOW_EXECUTABLE), QStringLiteral("--widgets")});

    const qsizetype count = programs.size();
    std::vector<std::vector<double>> seconds(count), peak(count);
    // One start of each first, not counted: it fills the program folder and the caches.
    // The programs take turns, so that a change of the machine's load meets them all.
    for (int run = -1; run < runs; ++run) {
        for (qsizetype which = 0; which < count; ++which) {
            const std::optional<Start> start = measure(x, programs[which], environment);
            if (!start) {
                std::fprintf(stderr, "%s showed no window.\n",
                             qPrintable(shownName(programs[which])));
                return 1;
            }
            if (run >= 0) {
                seconds[which].push_back(start->seconds);
                peak[which].push_back(start->peakKiB);
            }
        }
    }
    XCloseDisplay(x);

    std::printf("Medians of %d starts each: process start to its window mapped, and peak RSS "
                "(VmHWM) %d ms later\n",
                runs, settleMs);
    std::vector<double> time(count), memory(count);
    for (qsizetype which = 0; which < count; ++which) {
        time[which] = median(seconds[which]);
        memory[which] = median(peak[which]);
        std::printf("  %-32s %8.1f ms %9.0f KiB\n", qPrintable(shownName(programs[which])),
                    time[which] * 1e3, memory[which]);
    }
    const auto verdict = [](double ratio) { return ratio <= 1.3 ? "met" : "missed"; };
    for (qsizetype which = 0; which < bare; ++which) {
        const QByteArray name = shownName(programs[which]).toLocal8Bit();
        const double likeForLike = time[which] / time[widgets];
        std::printf("%s start-up = %.2f x the bare window with the same widgets and menu bar "
                    "(target at most 1.15 x: %s)\n",
                    name.constData(), likeForLike, likeForLike <= 1.15 ? "met" : "missed");
        std::printf("%s start-up = %.2f x the bare Qt window (target at most 1.3 x: %s); "
                    "%.2f x the bare window with text\n",
                    name.constData(), time[which] / time[bare], verdict(time[which] / time[bare]),
                    time[which] / time[text]);
        std::printf("%s peak RSS = %.2f x the bare Qt window (target at most 1.3 x: %s); "
                    "%.2f x the bare window with text\n",
                    name.constData(), memory[which] / memory[bare],
                    verdict(memory[which] / memory[bare]), memory[which] / memory[text]);
    }
    return 0;
}
