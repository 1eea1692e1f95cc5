/*
 * Makes numbered vCards for benchmarks, runs a program as a child process while measuring its time
 * and peak memory, and takes medians of such figures. A card depends on its number alone, so the
 * same count gives the same file each time.
 */
#include "bench/contactbook/bench_cards.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <QFile>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

QByteArray benchCard(int i)
{
    const QByteArray n = QByteArray::number(i);
    // The note is folded in mid-word: a reader must drop the line break and the one blank after it
    // to get "spring" back.
    return "BEGIN:VCARD\r\nVERSION:" + QByteArray(i % 2 ? "4.0" : "3.0") + "\r\nUID:bench-" + n +
           "\r\nFN:Person " + n + "\r\nN:Person;" + n + ";;;\r\nORG:Firm " + n +
           ";Sales\r\nTITLE:Buyer\r\nTEL;TYPE=work:+1-221-54" + n +
           "\r\nTEL;TYPE=cell:+44 20 7946 " + n + "\r\nEMAIL;TYPE=work:p" + n +
           "@example.org\r\nADR;TYPE=work:;;" + n +
           " Main Street;Springfield;;12345;Land\r\nNOTE:Met at the fair; wants the "
           "catalogue of next year and a call in the sp\r\n ring.\r\nX-UNKNOWN;X-P=1:kept " +
           n + "\r\nEND:VCARD\r\n";
}

void writeCards(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (int i = 0; i < count; ++i)
        file.write(benchCard(i));
}

ProgramRun runProgram(const QByteArray& program, const QList<QByteArray>& arguments)
{
    // These pointers borrow the callers' bytes, which outlive the spawn. The list must end with a
    // null pointer.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProgramRun run;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. An early return leaves ok false and the
    // figures at 0.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone, so earlier runs don't add to its times or peak.
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // For example, 100000 KiB gives 102.4 MB.
    run.peakMB = double(usage.ru_maxrss) * 1024 / 1e6; // KiB on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values)
{
    // Sorts its own copy, so the caller's order is kept. At least one value is needed; {10, 1, 3,
    // 2} gives (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
