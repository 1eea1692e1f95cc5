// Listing a presets folder of 10,000 files against a bare directory listing, filling a
// preset list with 10,000 services against the bare listing and the bare filling of a list
// widget, building the request of a service that sends all ten slots, and what one
// service-file key costs.
#include "config/ini_file.h"
#include "config/IniLib.h"
#include "contactmgr/desktop/desktop_adapters.h"
#include "services/desktop/service_list.h"
#include "services/lookup_request.h"
#include "services/service_catalogue.h"
#include "tests/support/memory_settings_store.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>

namespace {

QTemporaryDir& presetsFolder()
{
    static QTemporaryDir folder;
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < 10000; ++i) {
            // Most are services; some are not, as in a folder that was used for a while.
            const QString name = i % 10 == 0 ? QStringLiteral("note%1.txt").arg(i)
                                             : QStringLiteral("Service~%1.isf").arg(i);
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("[Settings]\r\n");
        }
        filled = true;
    }
    return folder;
}

void BareDirectoryListing(benchmark::State& state)
{
    const QByteArray path = presetsFolder().path().toLocal8Bit();
    for (auto _ : state) {
        DIR* dir = opendir(path.constData());
        int count = 0;
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BareDirectoryListing)->Unit(benchmark::kMillisecond);

void ListingServices(benchmark::State& state)
{
    const QString path = presetsFolder().path();
    for (auto _ : state) {
        const QStringList names = Get_Service_Files(path);
        benchmark::DoNotOptimize(names.size());
    }
    if (Get_Service_Files(path).size() != 9000)
        state.SkipWithError("the listing did not find the 9,000 services");
}
BENCHMARK(ListingServices)->Unit(benchmark::kMillisecond);

// A presets folder of 10,000 services, for the preset buttons' lists.
QTemporaryDir& tenThousandServices()
{
    static QTemporaryDir folder;
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < 10000; ++i) {
            QFile file(folder.filePath(QStringLiteral("Service~%1.isf").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write("[Settings]\r\n");
        }
        filled = true;
    }
    return folder;
}

// The service the list preselects: the button's own, the last one listed.
const QString preselected = QStringLiteral("Service~9999");

// Opening a preset button's list: Fill_Service_List over 10,000 services, preselecting
// the button's service.
void FillingAPresetList(benchmark::State& state)
{
    const QString presetsDir = tenThousandServices().path();
    QListWidget list;
    for (auto _ : state) {
        list.clear();
        Fill_Service_List(list, presetsDir, preselected);
    }
    if (list.count() != 10000 || !list.currentItem() ||
        list.currentItem()->text() != QStringLiteral("Service.9999"))
        state.SkipWithError("the list does not hold the 10,000 services with its own selected");
}
BENCHMARK(FillingAPresetList)->Unit(benchmark::kMillisecond);

// Its limit: the bare listing of the folder, then a list widget filled with as many items
// and one of them selected.
void BareListingAndFilling(benchmark::State& state)
{
    const QByteArray path = tenThousandServices().path().toLocal8Bit();
    QListWidget list;
    for (auto _ : state) {
        list.clear();
        DIR* dir = opendir(path.constData());
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                list.addItem(QString::fromLocal8Bit(entry->d_name));
        closedir(dir);
        list.setCurrentRow(list.count() - 1);
    }
    if (list.count() != 10000)
        state.SkipWithError("the bare listing did not find the 10,000 files");
}
BENCHMARK(BareListingAndFilling)->Unit(benchmark::kMillisecond);

// A service file that sends all ten slots, in a folder of its own.
struct TenSlotService {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Ten.isf"));

    TenSlotService()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("[Settings]\r\nURL=www.example.com/find?lang=en\r\nDefaultCountry=US\r\n");
        for (int n = 0; n < 10; ++n)
            file.write(QStringLiteral("F%1=%2\r\nV%1=var%1\r\n").arg(n).arg(n + 25).toLatin1());
    }
    // As a file that lies in the presets folder: changed longer ago than the read cache's
    // settle time. The change time cannot be set back, so wait it out.
    void age() const { QThread::msleep(defaultIniSettleTime.count() + 100); }
};

const SlotTexts slotTexts = {QStringLiteral("Émile Müller"),
                             QStringLiteral("Smith & Co"),
                             QStringLiteral("12 Main Street"),
                             QStringLiteral("Montréal"),
                             QStringLiteral("QC"),
                             QStringLiteral("H2X 1Y4"),
                             QStringLiteral("Canada"),
                             QStringLiteral("+1 514 555 0100"),
                             QStringLiteral("100%"),
                             QStringLiteral("x#y")};

void BuildingARequest(benchmark::State& state)
{
    MemorySettingsStore settings;
    TenSlotService service;
    service.age();
    // A service without a countries file translates through the settings file.
    const QString settingsFile = service.folder.filePath(QStringLiteral("Settings.ini"));
    for (auto _ : state) {
        const QString request = buildRequestAddress(QStringLiteral("www.example.com/find?lang=en"),
                                                    service.path, slotTexts, settingsFile);
        benchmark::DoNotOptimize(request.size());
    }
}
BENCHMARK(BuildingARequest)->Unit(benchmark::kMicrosecond);

// One key of a service file through the read cache: a file older than the settle time
// costs a stat and a look-up; a file just written is read and parsed again.
void ServiceKeyOfAnOlderFile(benchmark::State& state)
{
    TenSlotService service;
    service.age();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetKeyValue(QStringLiteral("Settings"), QStringLiteral("F9"), QString(), service.path));
}
BENCHMARK(ServiceKeyOfAnOlderFile)->Unit(benchmark::kMicrosecond);

void ServiceKeyOfAJustWrittenFile(benchmark::State& state)
{
    TenSlotService service;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetKeyValue(QStringLiteral("Settings"), QStringLiteral("F9"), QString(), service.path));
}
BENCHMARK(ServiceKeyOfAJustWrittenFile)->Unit(benchmark::kMicrosecond);

// The eleven keys Get_Contact reads (Base and F0..F9) of a just-written file, within the
// one read scope Get_Contact opens.
void ElevenKeysOfAJustWrittenFileInOneScope(benchmark::State& state)
{
    TenSlotService service;
    for (auto _ : state) {
        const IniReadScope scope;
        benchmark::DoNotOptimize(GetKeyValue(QStringLiteral("Settings"), QStringLiteral("Base"),
                                             QStringLiteral("0"), service.path));
        for (int n = 0; n < 10; ++n)
            benchmark::DoNotOptimize(GetKeyValue(
                QStringLiteral("Settings"), QStringLiteral("F%1").arg(n), QString(), service.path));
    }
}
BENCHMARK(ElevenKeysOfAJustWrittenFileInOneScope)->Unit(benchmark::kMicrosecond);

// The usual table, then each figure against its limit of the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                m_seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        const double bare = seconds("BareDirectoryListing");
        const double listing = seconds("ListingServices");
        if (bare > 0 && listing > 0)
            std::printf("listing 10,000 files = %.2f x the bare directory listing "
                        "(target at most 2 x: %s)\n",
                        listing / bare, listing / bare <= 2 ? "met" : "missed");
        const double bareFilling = seconds("BareListingAndFilling");
        const double filling = seconds("FillingAPresetList");
        if (bareFilling > 0 && filling > 0)
            std::printf("filling a preset list with 10,000 services = %.2f x the bare listing "
                        "and filling (target at most 1.5 x: %s)\n",
                        filling / bareFilling, filling / bareFilling <= 1.5 ? "met" : "missed");
        const double request = seconds("BuildingARequest");
        if (request > 0)
            std::printf("building a 10-slot request = %.1f us = %.2f x 50 us "
                        "(target under 50 us: %s)\n",
                        request * 1e6, request / 50e-6, request < 50e-6 ? "met" : "missed");
    }

private:
    double seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    // The lists are widgets; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installDesktopAdapters();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
