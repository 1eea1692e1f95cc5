// One browser capture round trip (walk, clear, activate, Ctrl+C, wait for the new owner,
// read) beside the bare clipboard read, on a private Xvfb with the test client playing the
// browser. Prints the round trip as a multiple of the bare read, and so its own work: the
// round trip without the fixed pause it makes before Ctrl+C, measured in the same run.
#include "modGrabText.h"
#include "settings_store.h"
#include "x11_peers.h"
#include "x11_window_system.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <QCoreApplication>
#include <thread>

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
        const auto bare = m_times.find("BareClipboardRead");
        const auto round = m_times.find("CaptureRoundTrip");
        const auto pause = m_times.find("FixedPauseBeforeCtrlC");
        if (bare == m_times.end() || round == m_times.end() || bare->second <= 0)
            return;
        const double ratio = round->second / bare->second;
        std::printf(
            "capture round trip = %.1f x the bare clipboard read (target at most 3 x: %s)\n", ratio,
            ratio <= 3 ? "met" : "missed");
        if (pause != m_times.end()) {
            const double work = (round->second - pause->second) / bare->second;
            std::printf("capture round trip without its fixed 10 ms pause = %.1f x the bare "
                        "clipboard read (%s)\n",
                        work, work <= 3 ? "within 3 x" : "over 3 x");
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(CaptureRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BareClipboardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(FixedPauseBeforeCtrlC)->Unit(benchmark::kMillisecond);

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
