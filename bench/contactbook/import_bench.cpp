// A vCard import as a user runs it (contactbook --import, its own process) against the
// floor SQLite sets: the same rows, read from the database the import wrote, inserted into
// a fresh contactbook database in one transaction, one bound statement per row. Prints the
// medians, their ratio, the import's peak memory and that of importing a single card.
// Run it as: contactbook_import_bench [cards [runs [contactbook]]] (another contactbook
// build in place of this one, to compare).
#include "bench/contactbook/bench_cards.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/sqlite_statement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double targetRatio = 1.5;
constexpr double targetPeakMB = 100.0;

struct Run {
    double seconds = 0;
    double peakMB = 0;
};

double secondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Imports `cards` into `database` in a process of its own.
bool runImport(const QByteArray& program, const QString& cards, const QString& database, Run& run)
{
    const ProgramRun done =
        runProgram(program, {"--import", cards.toLocal8Bit(), database.toLocal8Bit()});
    run.seconds = done.seconds;
    run.peakMB = done.peakMB;
    return done.ok;
}

// Copies every row of `table` (its `columns`, all integer but for `textColumns`, a mask)
// from `source` into `target` with one bound INSERT per row.
void insertRows(SqliteConnection& source, SqliteConnection& target, const char* table,
                const char* columns, int count, unsigned textColumns)
{
    const QByteArray select = QByteArray("SELECT ") + columns + " FROM " + table;
    QByteArray insert = QByteArray("INSERT INTO ") + table + " (" + columns + ") VALUES (?";
    for (int i = 1; i < count; ++i)
        insert += ", ?";
    insert += ")";
    SqliteStatement read(source, select.constData());
    SqliteStatement write(target, insert.constData());
    while (read.step()) {
        for (int i = 0; i < count; ++i) {
            if (textColumns & (1u << i))
                write.bind(i + 1, read.text(i));
            else
                write.bind(i + 1, read.integer(i));
        }
        write.run();
    }
}

// The floor: a fresh contactbook database (the same schema, journal and pragmas) that takes
// the rows of `source` in one transaction, each inserted with its values bound.
double insertIntoFreshDatabase(const QString& source, const QString& path)
{
    const auto begin = Clock::now();
    ContactStore::create(path).reset();
    {
        SqliteConnection from(source);
        SqliteConnection db(path);
        db.execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
        inTransaction(db, [&] {
            insertRows(from, db, "contact", "id, uid", 2, 0b10);
            insertRows(from, db, "contact_value", "contact_id, field_id, value, country_code", 4,
                       0b1100);
            insertRows(from, db, "contact_property", "contact_id, position, field_id, line", 4,
                       0b1000);
        });
    }
    return secondsSince(begin);
}

void removeDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int cards = arguments.size() > 1 ? arguments[1].toInt() : 100'000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 3;
    const QByteArray program =
        arguments.size() > 3 ? arguments[3].toLocal8Bit() : QByteArray(CONTACTBOOK_EXECUTABLE);
    if (cards < 1 || runs < 1) {
        std::fprintf(stderr, "usage: contactbook_import_bench [cards [runs [contactbook]]]\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cards.vcf"));
    const QString single = folder.filePath(QStringLiteral("single.vcf"));
    const QString book = folder.filePath(QStringLiteral("book.dbf"));
    const QString copy = folder.filePath(QStringLiteral("copy.dbf"));
    writeCards(file, cards);
    writeCards(single, 1);
    std::vector<double> import, floor, peak, start, startPeak;
    for (int i = 0; i < runs; ++i) {
        // Taken in turns, all meet the same state of the machine.
        removeDatabase(book);
        Run one;
        if (!runImport(program, single, book, one)) {
            std::fprintf(stderr, "contactbook --import failed\n");
            return 1;
        }
        removeDatabase(book);
        removeDatabase(copy);
        Run run;
        if (!runImport(program, file, book, run)) {
            std::fprintf(stderr, "contactbook --import failed\n");
            return 1;
        }
        const double floorSeconds = insertIntoFreshDatabase(book, copy);
        std::printf("run %d: import %.3f s, peak %.1f MB; rows inserted %.3f s; one card %.3f s, "
                    "peak %.1f MB\n",
                    i + 1, run.seconds, run.peakMB, floorSeconds, one.seconds, one.peakMB);
        std::fflush(stdout);
        import.push_back(run.seconds);
        peak.push_back(run.peakMB);
        floor.push_back(floorSeconds);
        start.push_back(one.seconds);
        startPeak.push_back(one.peakMB);
    }
    const double ratio = median(import) / median(floor);
    const double peakMB = *std::max_element(peak.begin(), peak.end());
    std::printf("\nimport of %d cards (%.1f MB) = %.3f s (median of %d) = %.2f x the same rows "
                "inserted into a fresh database in one transaction, %.3f s (target at most %.1f "
                "x: %s)\n",
                cards, double(QFile(file).size()) / 1e6, median(import), runs, ratio, median(floor),
                targetRatio, ratio <= targetRatio ? "met" : "missed");
    std::printf("import peak RSS = %.1f MB (target under %.0f MB: %s); importing one card: "
                "%.3f s, peak %.1f MB\n",
                peakMB, targetPeakMB, peakMB < targetPeakMB ? "met" : "missed", median(start),
                *std::max_element(startPeak.begin(), startPeak.end()));
    return 0;
}
