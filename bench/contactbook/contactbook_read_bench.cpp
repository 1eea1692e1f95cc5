// Reading the current contact's fields over D-Bus (Tressaline's client against a real
// contactbook) beside the same reads straight from SQLite, with 100,000 contacts.
// Run it on a bus of its own: dbus-run-session -- contactbook_read_bench
#include "act_objects.h"
#include "contact_store.h"
#include "contactbook_bus.h"
#include "demo_generator.h"
#include "field_catalogue.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The ten fields a lookup service reads into the slots.
const QList<int> tenFields = {26, 25, 27, 30, 31, 32, 33, 35, 37, 38};
constexpr int contactCount = 100'000;

struct Peer {
    QTemporaryDir folder;
    QString database;
    QProcess process;
    std::unique_ptr<ContactStore> store;
    std::unique_ptr<ActApplication> app;
    std::unique_ptr<ActDatabase> databaseObject;
    std::shared_ptr<ActView> view;
    qint64 current = 0;
};

Peer* peer = nullptr;

bool startPeer()
{
    peer = new Peer;
    peer->database = peer->folder.filePath(QStringLiteral("bench.dbf"));
    makeDemoDatabase(peer->database, contactCount);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       peer->folder.filePath(QStringLiteral("config")));
    peer->process.setProcessEnvironment(environment);
    peer->process.start(QStringLiteral(CONTACTBOOK_EXECUTABLE), {peer->database});
    const QDeadlineTimer deadline(20000);
    while (
        !QDBusConnection::sessionBus().interface()->isServiceRegistered(ContactBookBus::service)) {
        if (deadline.hasExpired() || peer->process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    peer->app = contactManager().createApplication();
    peer->databaseObject = contactManager().createDatabase();
    peer->view = peer->app->Views().Create(1, QStringLiteral("CV"));
    peer->current = peer->view->GetCurrentID().toLongLong();
    peer->store = ContactStore::open(peer->database);
    return true;
}

void GetFieldRoundTrip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(peer->view->GetField(FieldId::Contact));
}

// The bus daemon answering by itself: the floor of any call.
void BusDaemonPing(benchmark::State& state)
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    for (auto _ : state)
        benchmark::DoNotOptimize(QDBusConnection::sessionBus().call(ping, QDBus::Block));
}

// A call that contactbook answers without touching a contact.
void BareRoundTrip(benchmark::State& state)
{
    ActFields& fields = peer->databaseObject->Contact().Fields();
    for (auto _ : state)
        benchmark::DoNotOptimize(fields.Count());
}

void TenFieldsOverDBus(benchmark::State& state)
{
    for (auto _ : state)
        for (int field : tenFields)
            benchmark::DoNotOptimize(peer->view->GetField(field));
}

void TenFieldsStraightFromSqlite(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(peer->store->values(peer->current, tenFields));
}

// The console table, and the D-Bus reads as a multiple of the SQLite read of the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double sqlite = m_times["TenFieldsStraightFromSqlite"];
        if (sqlite <= 0)
            return;
        std::printf("\nAgainst ten fields straight from SQLite (same run):\n");
        std::printf("  one GetField round trip     %8.1f x\n",
                    m_times["GetFieldRoundTrip"] / sqlite);
        std::printf("  ten fields over D-Bus       %8.1f x\n",
                    m_times["TenFieldsOverDBus"] / sqlite);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(BusDaemonPing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetFieldRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenFieldsOverDBus)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenFieldsStraightFromSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "No session bus: run under dbus-run-session.\n");
        return 1;
    }
    if (!startPeer()) {
        std::fprintf(stderr, "contactbook did not come up on the bus.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    peer->process.kill();
    peer->process.waitForFinished(5000);
    return 0;
}
