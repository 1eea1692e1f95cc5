#pragma once
// What the contactbook benchmarks share: a vCard file as address books hold them, a
// program run in a process of its own with its times and peak memory, and a median.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// Card `i` of a bench: names, company, two phones, e-mail, an address, a folded note and a
// property no field holds; 3.0 and 4.0 in turns.
QByteArray benchCard(int i);
// A file of the first `count` of them.
void writeCards(const QString& path, int count);

struct ProgramRun {
    bool ok = false;       // exited with 0
    double seconds = 0;    // from the start to the exit
    double cpuSeconds = 0; // user and system time of the child
    double peakMB = 0;     // the child's peak RSS
};

// Runs `program` with `arguments` (its output and errors to /dev/null) and waits for it.
ProgramRun runProgram(const QByteArray& program, const QList<QByteArray>& arguments);

double median(std::vector<double> values);
