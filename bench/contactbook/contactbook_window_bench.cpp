// contactbook's window after a move, as a user pays for it: a real contactbook on 100,000
// contacts on a private Xvfb with openbox, moved over the bus (GoToRow); the time runs
// until the last of its repaint has reached the X server (XDamage on its window), against
// its plain Count call.
// Run it on a bus of its own: dbus-run-session -- contactbook_window_bench
// CONTACTBOOK=<program> measures another contactbook build.
#include "contactbook/demo/demo_generator.h"
#include "contactmgr/contactbook_bus.h"
#include "tests/integration/capture/x11_peers.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <poll.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <set>

// After Qt's headers: Xlib defines macros (None, Bool) that Qt's headers use as names.
#include <X11/extensions/Xdamage.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int contactCount = 100'000;
// A repaint is over when no damage has come for this long.
constexpr int quietMs = 10;
// Between moves: longer than a frame, so that each move is shown on its own, as a key
// pressed once.
constexpr int pauseMs = 40;
constexpr double target = 3.0;

struct Peer {
    XvfbPeer xvfb;
    QTemporaryDir folder;
    QProcess process;
    Display* x = nullptr;
    Window window = 0;
    Damage damage = 0;
    int damageEvent = 0;
    int rows = 0;
    int nextRow = 2; // row 1 is current when the demo opens
};

Peer* peer = nullptr;

QDBusMessage call(const QString& path, const char* interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(ContactBookBus::service, path,
                                                          QLatin1String(interface), method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block);
}

// The viewable window of process `pid` under `parent` (openbox puts it inside a frame).
Window findWindow(Display* x, Window parent, long pid)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (firstPropertyItem(x, children[i], "_NET_WM_PID", 0) == pid &&
            XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        else
            found = findWindow(x, children[i], pid);
    }
    if (children)
        XFree(children);
    return found;
}

bool startPeer(QString& problem)
{
    peer = new Peer;
    if (!peer->xvfb.started()) {
        problem = peer->xvfb.error();
        return false;
    }
    const QString database = peer->folder.filePath(QStringLiteral("bench.dbf"));
    makeDemoDatabase(database, contactCount);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(peer->xvfb.display()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       peer->folder.filePath(QStringLiteral("config")));
    peer->process.setProcessEnvironment(environment);
    const QString program =
        qEnvironmentVariable("CONTACTBOOK", QStringLiteral(CONTACTBOOK_EXECUTABLE));
    peer->process.start(program, {database});
    peer->x = XOpenDisplay(peer->xvfb.display().constData());
    if (!peer->x) {
        problem = QStringLiteral("cannot open the Xvfb display");
        return false;
    }
    const QDeadlineTimer deadline(60000);
    while (!peer->window) {
        if (deadline.hasExpired() || peer->process.state() == QProcess::NotRunning) {
            problem = QStringLiteral("contactbook did not show its window");
            return false;
        }
        QThread::msleep(20);
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(ContactBookBus::service))
            peer->window =
                findWindow(peer->x, DefaultRootWindow(peer->x), long(peer->process.processId()));
    }
    int error = 0;
    if (!XDamageQueryExtension(peer->x, &peer->damageEvent, &error)) {
        problem = QStringLiteral("the X server has no DAMAGE extension");
        return false;
    }
    peer->damage = XDamageCreate(peer->x, peer->window, XDamageReportRawRectangles);
    peer->rows = call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
                      QStringLiteral("RowCount"))
                     .arguments()
                     .value(0)
                     .toInt();
    // The first paint of the window is over before anything is measured.
    QThread::msleep(1000);
    return peer->rows > 0;
}

// Takes the damage events that have come; returns when the last one came, if any.
std::optional<Clock::time_point> drainDamage()
{
    std::optional<Clock::time_point> last;
    while (XPending(peer->x)) {
        XEvent event;
        XNextEvent(peer->x, &event);
        if (event.type == peer->damageEvent + XDamageNotify)
            last = Clock::now();
    }
    return last;
}

// Waits until no damage has come for quietMs; returns when the last came (nothing when
// none came within a second).
std::optional<Clock::time_point> lastDamageOfRepaint()
{
    std::optional<Clock::time_point> last;
    const auto giveUp = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < giveUp) {
        XFlush(peer->x);
        pollfd fd{ConnectionNumber(peer->x), POLLIN, 0};
        const int ready = XPending(peer->x) ? 1 : poll(&fd, 1, last ? quietMs : 50);
        if (ready <= 0) {
            if (last)
                break;
            continue;
        }
        if (const auto came = drainDamage())
            last = came;
    }
    return last;
}

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A call that contactbook answers without touching a contact: the limit.
void CountCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(call(ContactBookBus::fieldsPath, ContactBookBus::fieldsInterface,
                                      QStringLiteral("Count")));
}

// GoToRow to the next contact until its repaint has reached the X server; the counter
// answer_us is GoToRow's answer alone. In the same iteration, after the same pause, the
// plain Count call (counter count_us): a call after a pause meets idle processors that
// take longer to wake than in a tight loop, so both meet the same state.
void MoveAndRepaint(benchmark::State& state)
{
    double answerSeconds = 0;
    double countSeconds = 0;
    for (auto _ : state) {
        QThread::msleep(pauseMs);
        const auto countBegin = Clock::now();
        benchmark::DoNotOptimize(call(ContactBookBus::fieldsPath, ContactBookBus::fieldsInterface,
                                      QStringLiteral("Count")));
        countSeconds += secondsBetween(countBegin, Clock::now());
        QThread::msleep(pauseMs);
        drainDamage();
        XDamageSubtract(peer->x, peer->damage, 0, 0);
        XSync(peer->x, False);
        drainDamage();
        const auto begin = Clock::now();
        const QDBusMessage reply =
            call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
                 QStringLiteral("GoToRow"), {peer->nextRow});
        const auto answered = Clock::now();
        peer->nextRow = peer->nextRow % peer->rows + 1; // after the last row, the first again
        const auto repainted = lastDamageOfRepaint();
        if (reply.type() != QDBusMessage::ReplyMessage || !repainted) {
            state.SkipWithError(reply.type() != QDBusMessage::ReplyMessage
                                    ? qPrintable(reply.errorMessage())
                                    : "no repaint reached the X server");
            return;
        }
        state.SetIterationTime(secondsBetween(begin, std::max(*repainted, answered)));
        answerSeconds += secondsBetween(begin, answered);
    }
    state.counters["answer_us"] =
        benchmark::Counter(answerSeconds * 1e6 / double(state.iterations()));
    state.counters["count_us"] =
        benchmark::Counter(countSeconds * 1e6 / double(state.iterations()));
}

// GoToRow while a plain view (Groups) is on screen: the move with nothing to show.
void MoveOnAPlainView(benchmark::State& state)
{
    call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
         QStringLiteral("SetActiveView"), {QVariant::fromValue(qint16(3))});
    QThread::msleep(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(ContactBookBus::navigationPath,
                                      ContactBookBus::navigationInterface,
                                      QStringLiteral("GoToRow"), {peer->nextRow}));
        peer->nextRow = peer->nextRow % peer->rows + 1;
    }
    call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
         QStringLiteral("SetActiveView"), {QVariant::fromValue(qint16(1))});
    QThread::msleep(200);
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // One figure per benchmark: its run, or under --benchmark_repetitions the mean of its
    // repetitions. The other aggregates (median, stddev, cv) are no time and stay out.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Aggregate && !mean)
                continue;
            const std::string& benchmark = run.run_name.function_name;
            // A repetition does not overwrite the mean reported beside it.
            if (!mean && m_fromMean.contains(benchmark))
                continue;
            if (mean)
                m_fromMean.insert(benchmark);
            m_times[benchmark] = run.GetAdjustedRealTime(); // in µs
            for (const auto& [name, counter] : run.counters)
                m_times[benchmark + '#' + name] = counter.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double tight = time("CountCall");
        const double count = time("MoveAndRepaint", "count_us");
        const double move = time("MoveAndRepaint");
        const double answer = time("MoveAndRepaint", "answer_us");
        const double plain = time("MoveOnAPlainView");
        if (count > 0 && move > 0)
            std::printf("\na move and its repaint under Xvfb = %.0f us = %.2f x its plain Count "
                        "call after the same pause, %.0f us (target at most %.0f x: %s)\n"
                        "the move's answer alone = %.2f x that Count call\n",
                        move, move / count, count, target,
                        move / count <= target ? "met" : "missed", answer / count);
        if (tight > 0 && plain > 0)
            std::printf("in a tight loop: a move with a plain view on screen = %.2f x Count\n",
                        plain / tight);
        if (!m_fromMean.empty())
            std::printf("(each figure is the mean of its repetitions)\n");
    }

private:
    // The figure of `benchmark`, or one of its counters; 0 when it did not run.
    double time(const std::string& benchmark, const std::string& counter = {}) const
    {
        const auto found = m_times.find(counter.empty() ? benchmark : benchmark + '#' + counter);
        return found == m_times.end() ? 0 : found->second;
    }
    std::map<std::string, double> m_times;
    std::set<std::string> m_fromMean;
};

} // namespace

BENCHMARK(CountCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveOnAPlainView)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveAndRepaint)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "No session bus: run under dbus-run-session.\n");
        return 1;
    }
    QString problem;
    if (!startPeer(problem)) {
        std::fprintf(stderr, "contactbook did not come up: %s\n", qPrintable(problem));
        delete peer; // its Xvfb and folder go with it
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    XDamageDestroy(peer->x, peer->damage);
    XCloseDisplay(peer->x);
    peer->process.kill();
    peer->process.waitForFinished(5000);
    delete peer;
    return 0;
}
