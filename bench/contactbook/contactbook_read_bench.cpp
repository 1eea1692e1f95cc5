// Reading the current contact after a contact event: Tressaline's Get_Contact through its
// D-Bus client against a real contactbook (its window on a private Xvfb with openbox), beside the
// same automation calls as bare D-Bus round trips and the same fields straight from SQLite, with
// 100,000 contacts. Run it on a bus of its own: dbus-run-session -- contactbook_read_bench
#include "contact_reading.h"
#include "contact_store.h"
#include "contactbook_bus.h"
#include "demo_generator.h"
#include "field_catalogue.h"
#include "Module2.h"
#include "program_paths.h"
#include "scripted_prompter.h"
#include "settings_store.h"
#include "x11_peers.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <QCoreApplication>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The ten fields a lookup service may read into the slots.
const QList<int> tenFields = {26, 25, 27, 30, 31, 32, 33, 35, 37, 38};
// The fields an address service with the usual slots reads (F0..F6; F7..F9 are 0).
const QList<int> addressFields = {26, 25, 27, 30, 31, 32, 33};
constexpr int contactCount = 100'000;

struct Peer {
    // contactbook shows its window as on a desktop: offscreen it would skip the repaint
    // that competes with the reading after a move.
    XvfbPeer xvfb;
    QTemporaryDir folder;
    QString database;
    QProcess process;
    std::unique_ptr<ContactStore> store;
    std::unique_ptr<ActApplication> app;
    std::unique_ptr<ActDatabase> databaseObject;
    std::shared_ptr<ActView> view;
    qint64 current = 0;
    int rows = 0;
    int nextRow = 1;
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

// A contact event: contactbook's window moves to the next contact of the lookup.
void moveToNextContact()
{
    call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
         QStringLiteral("GoToRow"), {peer->nextRow});
    peer->nextRow = peer->nextRow % peer->rows + 1;
}

// A service file with the usual address slots, written well before it is used, as one
// that lies in the presets folder.
QString writeAddressService(const QString& folder)
{
    const QString path = folder + QStringLiteral("/Address.isf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[Settings]\r\nName=Address\r\nURL=www.example.com/find?\r\nBase=0\r\n");
    for (int slot = 0; slot < SlotCount; ++slot)
        file.write(QStringLiteral("F%1=%2\r\nV%1=\r\n")
                       .arg(slot)
                       .arg(slot < addressFields.size() ? addressFields[slot] : 0)
                       .toLatin1());
    file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    file.close();
    return path;
}

bool startPeer()
{
    peer = new Peer;
    if (!peer->xvfb.started()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer->xvfb.error()));
        return false;
    }
    peer->database = peer->folder.filePath(QStringLiteral("bench.dbf"));
    makeDemoDatabase(peer->database, contactCount);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(peer->xvfb.display()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       peer->folder.filePath(QStringLiteral("config")));
    peer->process.setProcessEnvironment(environment);
    peer->process.start(QStringLiteral(CONTACTBOOK_EXECUTABLE), {peer->database});
    const QDeadlineTimer deadline(60000);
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
    peer->rows = call(ContactBookBus::navigationPath, ContactBookBus::navigationInterface,
                      QStringLiteral("RowCount"))
                     .arguments()
                     .value(0)
                     .toInt();
    sServiceFile = writeAddressService(peer->folder.path());
    sSettingsFile = peer->folder.filePath(QStringLiteral("Settings.ini"));
    OpenACT();
    return peer->rows > 0;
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

// The automation calls Get_Contact needs for that service, as bare round trips: the
// active view and its type, the contact view, and one GetField per slot with a field.
void bareRoundTripsOfGetContact()
{
    const QDBusMessage active = call(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                                     QStringLiteral("GetActive"));
    const QString activePath = active.arguments().value(0).value<QDBusObjectPath>().path();
    benchmark::DoNotOptimize(
        call(activePath, ContactBookBus::viewInterface, QStringLiteral("Type")));
    const QDBusMessage created =
        call(ContactBookBus::viewsPath, ContactBookBus::viewsInterface, QStringLiteral("Create"),
             {QVariant::fromValue(qint16(1)), QStringLiteral("CV")});
    const QString viewPath = created.arguments().value(0).value<QDBusObjectPath>().path();
    for (int field : addressFields)
        benchmark::DoNotOptimize(call(viewPath, ContactBookBus::viewInterface,
                                      QStringLiteral("GetField"),
                                      {QVariant::fromValue(QDBusVariant(field))}));
}

double secondsOf(const std::function<void()>& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Get_Contact as the main window runs it on a contact event (every slot read afresh),
// and in the same iteration, after the next contact event, the same calls as bare round
// trips: taken in turns, both meet the same state of contactbook and of the machine.
// The time is Get_Contact's; the counter bare_us the bare round trips'.
void GetContactAfterEvent(benchmark::State& state)
{
    ScriptedPrompter prompter;
    SlotStates states;
    double bareSeconds = 0;
    for (auto _ : state) {
        moveToNextContact();
        state.SetIterationTime(secondsOf([&] {
            bool contactChanged = true;
            Get_Contact(false, ReadingChoice{}, contactChanged, false, states);
        }));
        moveToNextContact();
        bareSeconds += secondsOf(bareRoundTripsOfGetContact);
    }
    state.counters["bare_us"] = benchmark::Counter(bareSeconds * 1e6 / double(state.iterations()));
    // The last read, checked against the contact now shown but for one event later.
    moveToNextContact();
    bool contactChanged = true;
    Get_Contact(false, ReadingChoice{}, contactChanged, false, states);
    const qint64 shown = peer->view->GetCurrentID().toLongLong();
    if (!prompter.prompts.isEmpty())
        state.SkipWithError(qPrintable(prompter.prompts.first().text));
    else if (QList<QString>(states.text.begin(), states.text.begin() + addressFields.size()) !=
             peer->store->values(shown, addressFields))
        state.SkipWithError("Get_Contact did not read the current contact");
}

// The same bare round trips without a contact event before them: contactbook idle.
void BareRoundTripsOfGetContactWithoutEvent(benchmark::State& state)
{
    for (auto _ : state)
        bareRoundTripsOfGetContact();
}

// The same fields of a contact straight from the database file.
void GetContactFieldsFromSqlite(benchmark::State& state)
{
    const QList<qint64> ids = peer->store->contactIds();
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(peer->store->values(ids[next], addressFields));
        next = (next + 1) % ids.size();
    }
}

// The console table, then each figure against its limit of the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime(); // in µs
            for (const auto& [name, counter] : run.counters)
                m_times[run.benchmark_name() + '.' + name] = counter.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double getContact = time("GetContactAfterEvent/manual_time");
        const double bare = time("GetContactAfterEvent/manual_time.bare_us");
        const double sqlite = time("GetContactFieldsFromSqlite");
        const double ten = time("TenFieldsStraightFromSqlite");
        std::printf("\n");
        if (getContact > 0 && bare > 0)
            std::printf("Get_Contact after a contact event = %.2f x the bare round trips "
                        "(target at most 1.5 x: %s)\n",
                        getContact / bare, getContact / bare <= 1.5 ? "met" : "missed");
        if (getContact > 0)
            std::printf("Get_Contact after a contact event = %.2f ms = %.2f x 5 ms "
                        "(target under 5 ms: %s)\n",
                        getContact / 1000, getContact / 5000, getContact < 5000 ? "met" : "missed");
        if (getContact > 0 && sqlite > 0)
            std::printf("Get_Contact after a contact event = %.0f x the same fields from SQLite\n",
                        getContact / sqlite);
        if (ten > 0)
            std::printf("ten GetField over D-Bus = %.0f x the ten fields from SQLite\n",
                        time("TenFieldsOverDBus") / ten);
    }

private:
    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(BusDaemonPing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetFieldRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenFieldsOverDBus)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenFieldsStraightFromSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetContactAfterEvent)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BareRoundTripsOfGetContactWithoutEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetContactFieldsFromSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "No session bus: run under dbus-run-session.\n");
        return 1;
    }
    MemorySettingsStore settings;
    if (!startPeer()) {
        std::fprintf(stderr, "contactbook did not come up on the bus.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    CloseACT();
    peer->process.kill();
    peer->process.waitForFinished(5000);
    return 0;
}
