// The demo generator as a user runs it (contactbook --make-demo, its own process) against
// the floor SQLite sets: the same rows copied into a fresh contactbook database in one
// transaction. Prints the medians, their ratio and the generator's peak memory.
// Run it as: demo_bench [contacts [runs [contactbook]]] (another contactbook build in place
// of this one, to compare).
#include "contactbook/store/contact_store.h"
#include "contactbook/store/sqlite_statement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double targetRatio = 2.0;
constexpr double targetPeakMB = 150.0;

struct Run {
    double seconds = 0;
    double peakMB = 0;
};

double secondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Runs the generator in a process of its own; its peak RSS is the child's ru_maxrss.
bool runGenerator(const QByteArray& program, const QString& path, int contacts, Run& run)
{
    const QByteArray file = path.toLocal8Bit();
    const QByteArray count = QByteArray::number(contacts);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("--make-demo"),
                    const_cast<char*>(file.constData()),    const_cast<char*>("--contacts"),
                    const_cast<char*>(count.constData()),   nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto begin = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    run.seconds = secondsSince(begin);
    run.peakMB = double(usage.ru_maxrss) * 1024 / 1e6; // KiB on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The floor: a fresh contactbook database (the same schema, journal and pragmas) that
// takes every row of `source` in one transaction.
double copyIntoFreshDatabase(const QString& source, const QString& path)
{
    const auto begin = Clock::now();
    ContactStore::create(path).reset();
    {
        SqliteConnection db(path);
        db.execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
        SqliteStatement attach(db, "ATTACH DATABASE ?1 AS source");
        attach.bind(1, source).run();
        db.execute("BEGIN IMMEDIATE;"
                   "INSERT INTO contact SELECT * FROM source.contact;"
                   "INSERT INTO contact_value SELECT * FROM source.contact_value;"
                   "INSERT INTO setting SELECT * FROM source.setting;"
                   "COMMIT;");
        db.execute("DETACH DATABASE source");
    }
    return secondsSince(begin);
}

void removeDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int contacts = arguments.size() > 1 ? arguments[1].toInt() : 1'000'000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 3;
    const QByteArray program =
        arguments.size() > 3 ? arguments[3].toLocal8Bit() : QByteArray(CONTACTBOOK_EXECUTABLE);
    if (contacts < 1 || runs < 1) {
        std::fprintf(stderr, "usage: demo_bench [contacts [runs [contactbook]]]\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString demo = folder.filePath(QStringLiteral("demo.dbf"));
    const QString copy = folder.filePath(QStringLiteral("copy.dbf"));
    std::vector<double> generator, floor, peak;
    for (int i = 0; i < runs; ++i) {
        removeDatabase(demo);
        removeDatabase(copy);
        Run run;
        if (!runGenerator(program, demo, contacts, run)) {
            std::fprintf(stderr, "contactbook --make-demo failed\n");
            return 1;
        }
        // Taken in turns, both meet the same state of the machine.
        const double copySeconds = copyIntoFreshDatabase(demo, copy);
        std::printf("run %d: generator %.2f s, peak %.1f MB; copy %.2f s\n", i + 1, run.seconds,
                    run.peakMB, copySeconds);
        generator.push_back(run.seconds);
        peak.push_back(run.peakMB);
        floor.push_back(copySeconds);
    }
    const double ratio = median(generator) / median(floor);
    const double peakMB = *std::max_element(peak.begin(), peak.end());
    std::printf("\ndemo generator, %d contacts = %.2f s (median of %d) = %.2f x the same rows "
                "copied into a fresh database in one transaction, %.2f s (target at most %.1f "
                "x: %s)\n",
                contacts, median(generator), runs, ratio, median(floor), targetRatio,
                ratio <= targetRatio ? "met" : "missed");
    std::printf("demo generator peak RSS = %.1f MB (target under %.0f MB: %s)\n", peakMB,
                targetPeakMB, peakMB < targetPeakMB ? "met" : "missed");
    return 0;
}
