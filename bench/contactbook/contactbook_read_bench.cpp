// Reading the current contact after a contact event: Tressaline's Get_Contact through its
// D-Bus client against a real contactbook (its window on a private Xvfb with openbox), beside
// one round trip, the same automation calls as bare D-Bus round trips (sent at once as
// Get_Contact sends them, and each waiting) and the same fields straight from SQLite, with
// 100,000 contacts; and a burst of moves in contactbook followed through the event gate as
// the main window follows it. Run it on a bus of its own: dbus-run-session --
// contactbook_read_bench
#include "app/contact_reading.h"
#include "app/event_gate.h"
#include "contactbook/demo/demo_generator.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/desktop_adapters.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"

#include <atomic>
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
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <thread>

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
// Tressaline's side of the reads: its objects, the address service and the slots.
ActConnection connection;
ReadingChoice addressChoice;
SlotReading reading;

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
    addressChoice.serviceFile = writeAddressService(peer->folder.path());
    connection.OpenACT();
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

QString pathOf(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

QDBusMessage fieldCall(const QString& viewPath, int field)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        ContactBookBus::service, viewPath, QLatin1String(ContactBookBus::viewInterface),
        QStringLiteral("GetField"));
    message.setArguments({QVariant::fromValue(QDBusVariant(field))});
    return message;
}

// The automation calls Get_Contact made for that service before its fields were asked at
// once, as bare round trips each waiting for its answer: the active view and its type,
// the contact view, and one GetField per slot with a field. The limit of the first fixes.
void bareRoundTripsOfGetContact()
{
    const QString activePath = pathOf(call(
        ContactBookBus::viewsPath, ContactBookBus::viewsInterface, QStringLiteral("GetActive")));
    benchmark::DoNotOptimize(
        call(activePath, ContactBookBus::viewInterface, QStringLiteral("Type")));
    const QString viewPath = pathOf(call(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                                         QStringLiteral("Create"),
                                         {QVariant::fromValue(qint16(1)), QStringLiteral("CV")}));
    for (int field : addressFields)
        benchmark::DoNotOptimize(call(viewPath, ContactBookBus::viewInterface,
                                      QStringLiteral("GetField"),
                                      {QVariant::fromValue(QDBusVariant(field))}));
}

// The calls Get_Contact makes now, bare and sent as it sends them: the active view, then
// every field at once (the contact view's path and the views' types are known by then).
void sameCallsAtOnce(const QString& viewPath)
{
    benchmark::DoNotOptimize(call(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                                  QStringLiteral("GetActive")));
    QList<QDBusPendingCall> pending;
    for (int field : addressFields)
        pending.append(QDBusConnection::sessionBus().asyncCall(fieldCall(viewPath, field)));
    for (QDBusPendingCall& answer : pending) {
        answer.waitForFinished();
        benchmark::DoNotOptimize(answer.reply());
    }
}

// One round trip: the call of Get_Contact's that contactbook answers first.
void oneRoundTrip()
{
    benchmark::DoNotOptimize(call(ContactBookBus::viewsPath, ContactBookBus::viewsInterface,
                                  QStringLiteral("GetActive")));
}

double secondsOf(const std::function<void()>& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Get_Contact as the main window runs it on a contact event (every slot read afresh),
// and in the same iteration, each after a contact event of its own, its limits: one round
// trip (counter one_us), the same calls sent at once (atonce_us) and the former calls each
// waiting for its answer (bare_us). Taken in turns, all meet the same state of contactbook
// and of the machine. The time is Get_Contact's.
void GetContactAfterEvent(benchmark::State& state)
{
    ScriptedPrompter prompter;
    SlotStates states;
    const QString viewPath = ContactBookBus::viewPath(ContactBookBus::contactView);
    double bareSeconds = 0, atOnceSeconds = 0, oneSeconds = 0;
    for (auto _ : state) {
        moveToNextContact();
        state.SetIterationTime(secondsOf([&] {
            bool contactChanged = true;
            readContactIntoSlots(connection, false, addressChoice, contactChanged, false, reading,
                                 states);
        }));
        moveToNextContact();
        oneSeconds += secondsOf(oneRoundTrip);
        moveToNextContact();
        atOnceSeconds += secondsOf([&] { sameCallsAtOnce(viewPath); });
        moveToNextContact();
        bareSeconds += secondsOf(bareRoundTripsOfGetContact);
    }
    const auto perIteration = [&](double seconds) {
        return benchmark::Counter(seconds * 1e6 / double(state.iterations()));
    };
    state.counters["one_us"] = perIteration(oneSeconds);
    state.counters["atonce_us"] = perIteration(atOnceSeconds);
    state.counters["bare_us"] = perIteration(bareSeconds);
    // The last read, checked against the contact now shown but for one event later.
    moveToNextContact();
    bool contactChanged = true;
    readContactIntoSlots(connection, false, addressChoice, contactChanged, false, reading, states);
    const qint64 shown = peer->view->GetCurrentID().toLongLong();
    if (!prompter.prompts.isEmpty())
        state.SkipWithError(qPrintable(prompter.prompts.first().text));
    else if (QList<QString>(states.text.begin(), states.text.begin() + addressFields.size()) !=
             peer->store->values(shown, addressFields))
        state.SkipWithError("Get_Contact did not read the current contact");
}

// A user holding a key down in contactbook: 300 moves sent at once from a thread of
// their own, which contactbook makes one after the other, while the main thread follows
// the contact events as the main window does. Arg 1: through the event gate (events that
// piled up read once); arg 0: one Get_Contact per event, as before. The time runs from
// the answer to the last move to the end of the last read, which shows its contact: until
// then Tressaline is still busy with the burst. Counter reads: Get_Contact per burst.
void BurstOfMoves(benchmark::State& state)
{
    constexpr int moves = 300;
    const bool gated = state.range(0) == 1;
    ScriptedPrompter prompter;
    std::unique_ptr<ActEvent> events = contactManager().createEventControl();
    if (events->AttachEvents(0) < 1) {
        state.SkipWithError("the event control did not attach");
        return;
    }
    const QList<qint64> ids = peer->store->contactIds();
    double reads = 0;
    for (auto _ : state) {
        // Rows not met in this burst before its last move, so that only the last shows it.
        const int firstRow = peer->nextRow;
        const int lastRow = (firstRow + moves - 2) % peer->rows + 1;
        const QStringList last = peer->store->values(ids[lastRow - 1], addressFields);
        EventGate gate;
        SlotStates states;
        std::atomic<bool> movesDone = false;
        std::chrono::steady_clock::time_point lastAnswer, lastReadEnd;
        int readsNow = 0;
        const auto read = [&] {
            bool contactChanged = true;
            readContactIntoSlots(connection, false, addressChoice, contactChanged, false, reading,
                                 states);
            ++readsNow;
            lastReadEnd = std::chrono::steady_clock::now();
        };
        const auto follow = [&] {
            if (gated)
                gate.deliver(0, read);
            else
                read();
        };
        const QMetaObject::Connection moved =
            QObject::connect(events.get(), &ActEvent::OnContactPosChange, follow);
        const QMetaObject::Connection changed =
            QObject::connect(events.get(), &ActEvent::OnContactChange, follow);
        std::thread user([&] {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("burst"));
            // Sent without waiting, as a held key queues them up in contactbook.
            QList<QDBusPendingCall> answers;
            for (int i = 0, row = firstRow; i < moves; ++i, row = row % peer->rows + 1) {
                QDBusMessage move = QDBusMessage::createMethodCall(
                    ContactBookBus::service, ContactBookBus::navigationPath,
                    QLatin1String(ContactBookBus::navigationInterface), QStringLiteral("GoToRow"));
                move.setArguments({row});
                answers.append(bus.asyncCall(move));
            }
            for (QDBusPendingCall& answer : answers)
                answer.waitForFinished();
            lastAnswer = std::chrono::steady_clock::now();
            movesDone = true;
        });
        // Caught up once the moves are answered and no read came for a tenth of a second.
        QEventLoop loop;
        QTimer idle;
        int readsAtLastLook = -1;
        QObject::connect(&idle, &QTimer::timeout, [&] {
            if (movesDone && readsNow == readsAtLastLook)
                loop.quit();
            readsAtLastLook = readsNow;
        });
        idle.start(100);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        user.join();
        QDBusConnection::disconnectFromBus(QStringLiteral("burst"));
        QObject::disconnect(moved);
        QObject::disconnect(changed);
        peer->nextRow = lastRow % peer->rows + 1;
        if (QList<QString>(states.text.begin(), states.text.begin() + addressFields.size()) !=
            last) {
            state.SkipWithError("the last contact was not shown");
            break;
        }
        state.SetIterationTime(
            std::max(0.0, std::chrono::duration<double>(lastReadEnd - lastAnswer).count()));
        reads += readsNow;
    }
    events->DetachEvents();
    state.counters["reads"] = benchmark::Counter(reads / double(state.iterations()));
    if (!prompter.prompts.isEmpty())
        state.SkipWithError(qPrintable(prompter.prompts.first().text));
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
            m_times[run.benchmark_name()] =
                run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                m_times[run.benchmark_name() + '.' + name] = counter.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double getContact = time("GetContactAfterEvent/manual_time");
        const double one = time("GetContactAfterEvent/manual_time.one_us");
        const double atOnce = time("GetContactAfterEvent/manual_time.atonce_us");
        const double bare = time("GetContactAfterEvent/manual_time.bare_us");
        const double sqlite = time("GetContactFieldsFromSqlite");
        const double ten = time("TenFieldsStraightFromSqlite");
        const auto verdict = [](double ratio, double target) {
            return ratio <= target ? "met" : "missed";
        };
        std::printf("\n");
        if (getContact > 0 && one > 0)
            std::printf("Get_Contact after a move = %.2f x one round trip after a move "
                        "(target at most 2 x: %s)\n",
                        getContact / one, verdict(getContact / one, 2));
        if (getContact > 0 && atOnce > 0)
            std::printf("Get_Contact after a move = %.2f x the same calls sent at once "
                        "(target at most 1.05 x: %s)\n",
                        getContact / atOnce, verdict(getContact / atOnce, 1.05));
        if (getContact > 0 && bare > 0)
            std::printf("Get_Contact after a move = %.2f x the former calls each waiting for "
                        "its answer\n",
                        getContact / bare);
        if (getContact > 0 && sqlite > 0)
            std::printf("Get_Contact after a move = %.0f x the same fields from SQLite\n",
                        getContact / sqlite);
        if (ten > 0)
            std::printf("ten GetField over D-Bus = %.0f x the ten fields from SQLite\n",
                        time("TenFieldsOverDBus") / ten);
        for (const auto& [arg, name] : {std::pair{"1", "through the event gate"},
                                        std::pair{"0", "one Get_Contact per event"}}) {
            const std::string run =
                std::string("BurstOfMoves/") + arg + "/iterations:5/manual_time";
            const double late = time(run);
            if (late <= 0 && time(run + ".reads") <= 0)
                continue;
            std::printf(
                "burst of 300 moves, %s: last read (the last contact shown) %.1f ms after the last "
                "move, %.0f reads",
                name, late / 1000, time(run + ".reads"));
            if (getContact > 0)
                std::printf(" = %.2f x one Get_Contact (target within 50 ms and at most 3 x: "
                            "%s)",
                            late / getContact,
                            late <= 50'000 && late / getContact <= 3 ? "met" : "missed");
            std::printf("\n");
        }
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
BENCHMARK(BurstOfMoves)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installDesktopAdapters();
    benchmark::Initialize(&argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "No session bus: run under dbus-run-session.\n");
        return 1;
    }
    MemorySettingsStore settings;
    if (!startPeer()) {
        std::fprintf(stderr, "contactbook did not come up on the bus.\n");
        delete peer; // its Xvfb and folder go with it
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    connection.CloseACT();
    peer->process.kill();
    peer->process.waitForFinished(5000);
    delete peer;
    return 0;
}
