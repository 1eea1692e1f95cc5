// One browser capture round trip (walk, clear, activate, Ctrl+C, wait for the new owner,
// read) beside its limit, the fixed pause before Ctrl+C plus a bare copy (Ctrl+C by XTest
// to the browser already in front, the owner change, one read), and beside the bare
// clipboard read, on a private Xvfb with the test client playing the browser.
#include "capture/modGrabText.h"
#include "platform/desktop/x11_window_system.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/memory_settings_store.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <QCoreApplication>
#include <thread>

// After Qt's headers: Xlib defines macros (None, Bool) that Qt's headers use as names.
#include <poll.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const QString selection = QStringLiteral("Springfield, IL 62701");

struct Peers {
    XvfbPeer xvfb;
    std::unique_ptr<X11WindowSystem> desktop;
    std::unique_ptr<TestClientPeer> client;
};
Peers* peers = nullptr;

void CaptureRoundTrip(benchmark::State& state)
{
    const WindowHandle tressaline = peers->client->windows().value(1);
    for (auto _ : state) {
        const std::optional<QString> text = GetBrowserText();
        // The grab ends with our main window back on top, in front of the browser.
        state.PauseTiming();
        peers->desktop->bringToFront(tressaline);
        state.ResumeTiming();
        if (text != selection) {
            state.SkipWithError("the capture did not return the selection");
            break;
        }
    }
}

void BareClipboardRead(benchmark::State& state)
{
    // The browser window owns the clipboard since this capture.
    if (GetBrowserText() != selection) {
        state.SkipWithError("the capture did not return the selection");
        return;
    }
    peers->desktop->bringToFront(peers->client->windows().value(1));
    for (auto _ : state) {
        if (peers->desktop->clipboardText() != selection) {
            state.SkipWithError("the clipboard read did not return the selection");
            break;
        }
    }
}

// The next event of `x` that `wanted` accepts, within two seconds.
template <typename Wanted> bool waitForEvent(Display* x, Wanted wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (wanted(event))
                return true;
        }
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        ::poll(&connection, 1, 50);
    }
    return false;
}

// The copy by itself, in plain Xlib: the browser is in front and has the focus already;
// Ctrl+C through XTest, the new owner of CLIPBOARD told by XFixes, one conversion read.
void BareCopy(benchmark::State& state)
{
    Display* x = XOpenDisplay(peers->xvfb.display().constData());
    int fixesEvent = 0, fixesError = 0;
    int fixesMajor = 0, fixesMinor = 0;
    if (!x || !XFixesQueryExtension(x, &fixesEvent, &fixesError) ||
        !XFixesQueryVersion(x, &fixesMajor, &fixesMinor)) {
        state.SkipWithError("no display with XFixes");
        return;
    }
    const auto browser = Window(peers->client->windows().value(0));
    peers->desktop->bringToFront(browser);
    // The window manager gives the focus in its own time.
    Window focus = 0;
    int revert = 0;
    for (int tries = 0; tries < 200; ++tries) {
        XGetInputFocus(x, &focus, &revert);
        if (focus == browser)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom property = XInternAtom(x, "BARE_COPY", False);
    const Window reader = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XFixesSelectSelectionInput(x, reader, clipboard, XFixesSetSelectionOwnerNotifyMask);
    const KeyCode control = XKeysymToKeycode(x, XK_Control_L);
    const KeyCode c = XKeysymToKeycode(x, XK_c);
    XSync(x, False);
    const auto ownerChange = [&](const XEvent& event) {
        return event.type == fixesEvent + XFixesSelectionNotify;
    };
    for (auto _ : state) {
        // As the capture does, the clipboard is emptied first (not counted): the owner then
        // changes for certain.
        state.PauseTiming();
        XSetSelectionOwner(x, clipboard, reader, CurrentTime);
        XFlush(x);
        waitForEvent(x, ownerChange);
        state.ResumeTiming();
        XTestFakeKeyEvent(x, control, True, CurrentTime);
        XTestFakeKeyEvent(x, c, True, CurrentTime);
        XTestFakeKeyEvent(x, c, False, CurrentTime);
        XTestFakeKeyEvent(x, control, False, CurrentTime);
        XFlush(x);
        const bool owned = waitForEvent(x, ownerChange);
        XConvertSelection(x, clipboard, utf8, property, reader, CurrentTime);
        const bool converted = waitForEvent(x, [&](const XEvent& event) {
            return event.type == SelectionNotify && event.xselection.requestor == reader;
        });
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(x, reader, property, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        const QString text =
            data ? QString::fromUtf8(reinterpret_cast<char*>(data), qsizetype(count)) : QString();
        if (data)
            XFree(data);
        if (!owned || !converted || text != selection) {
            state.SkipWithError("the bare copy did not return the selection");
            break;
        }
    }
    XDestroyWindow(x, reader);
    XCloseDisplay(x);
}

// The pause the capture makes before Ctrl+C, as it makes it.
void FixedPauseBeforeCtrlC(benchmark::State& state)
{
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Prints the usual table, then each figure against the bare clipboard read.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double bare = time("BareClipboardRead");
        const double round = time("CaptureRoundTrip");
        const double pause = time("FixedPauseBeforeCtrlC");
        const double copy = time("BareCopy");
        if (round > 0 && pause > 0 && copy > 0) {
            const double ratio = round / (pause + copy);
            std::printf("capture round trip = %.2f x the fixed pause plus a bare copy "
                        "(target at most 1.2 x: %s)\n",
                        ratio, ratio <= 1.2 ? "met" : "missed");
            std::printf("capture round trip without its fixed pause = %.2f x the bare copy\n",
                        (round - pause) / copy);
        }
        if (round > 0 && bare > 0)
            std::printf("capture round trip = %.1f x the bare clipboard read\n", round / bare);
    }

private:
    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(CaptureRoundTrip)->Unit(benchmark::kMillisecond);
// A stress run: a single copy lost among them fails the benchmark.
BENCHMARK(CaptureRoundTrip)
    ->Name("FiveHundredCaptures")
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareClipboardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(FixedPauseBeforeCtrlC)->Unit(benchmark::kMillisecond);
BENCHMARK(BareCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MemorySettingsStore settings;
    Peers running;
    if (!running.xvfb.started()) {
        std::fprintf(stderr, "%s\n", qPrintable(running.xvfb.error()));
        return 1;
    }
    running.desktop = std::make_unique<X11WindowSystem>(running.xvfb.display());
    setWindowSystem(running.desktop.get());
    // The browser, and our own main window on top of it.
    running.client = std::make_unique<TestClientPeer>(
        running.xvfb.display(),
        QStringList{"--window", "Mozilla Firefox", "--text", selection, "--window", "Tressaline"});
    if (!running.client->started()) {
        std::fprintf(stderr, "%s\n", qPrintable(running.client->error()));
        return 1;
    }
    peers = &running;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    setWindowSystem(nullptr);
    return 0;
}
