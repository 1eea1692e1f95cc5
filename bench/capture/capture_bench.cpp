// One browser capture round trip (walk, clear, activate, Ctrl+C, wait for the new owner,
// read) beside the bare clipboard read, on a private Xvfb with the test client playing the
// browser. Prints the round trip as a multiple of the bare read.
#include "modGrabText.h"
#include "settings_store.h"
#include "x11_peers.h"
#include "x11_window_system.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <QCoreApplication>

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
        if (bare != m_times.end() && round != m_times.end() && bare->second > 0)
            std::printf("capture round trip = %.1f x the bare clipboard read\n",
                        round->second / bare->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(CaptureRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BareClipboardRead)->Unit(benchmark::kMillisecond);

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
