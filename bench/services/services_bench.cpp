// Listing a presets folder of 10,000 files against a bare directory listing, and
// building the request of a service that sends all ten slots.
#include "lookup_request.h"
#include "program_paths.h"
#include "service_catalogue.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dirent.h>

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
}
BENCHMARK(ListingServices)->Unit(benchmark::kMillisecond);

void BuildingARequest(benchmark::State& state)
{
    MemorySettingsStore settings;
    QTemporaryDir folder;
    const QString service = folder.filePath(QStringLiteral("Ten.isf"));
    QFile file(service);
    file.open(QIODevice::WriteOnly);
    file.write("[Settings]\r\nURL=www.example.com/find?lang=en\r\nDefaultCountry=US\r\n");
    for (int n = 0; n < 10; ++n)
        file.write(QStringLiteral("V%1=var%1\r\n").arg(n).toLatin1());
    file.close();
    // A service file as it lies in the presets folder: written well before it is used.
    QFile aged(service);
    aged.open(QIODevice::ReadWrite);
    aged.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    aged.close();
    sServiceFile = service;
    sSettingsFile = folder.filePath(QStringLiteral("Settings.ini"));
    SlotTexts texts = {QStringLiteral("Émile Müller"), QStringLiteral("Smith & Co"),
                       QStringLiteral("12 Main Street"), QStringLiteral("Montréal"),
                       QStringLiteral("QC"), QStringLiteral("H2X 1Y4"), QStringLiteral("Canada"),
                       QStringLiteral("+1 514 555 0100"), QStringLiteral("100%"), QStringLiteral("x#y")};
    for (auto _ : state) {
        const QString request = buildRequestAddress(QStringLiteral("www.example.com/find?lang=en"), service,
                                                    texts, QString());
        benchmark::DoNotOptimize(request.size());
    }
}
BENCHMARK(BuildingARequest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
