// The vCard reader on the shapes that once took it quadratic time: a folded line whose
// pieces end in "=" without a ":", and a line of many distinct parameters, at 1, 2 and 4 MB,
// each beside a plain folded note of the same size read in the same run. Linear reading
// keeps the ratio flat as the size doubles.
#include "contactbook/vcard/vcard_reader.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray card(const QByteArray& line)
{
    return "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ann\r\n" + line + "\r\nEND:VCARD\r\n";
}

// "X-A;QUOTED-PRINTABLE" and pieces of 70 "x" ending in "=", folded, never a ":".
QByteArray softBreaksWithoutColon(qsizetype bytes)
{
    QByteArray line = "X-A;ENCODING=QUOTED-PRINTABLE";
    while (line.size() < bytes)
        line += QByteArray(70, 'x') + "=\r\n ";
    return card(line + "x");
}

// NOTE;P1=v;P2=v;...:x with distinct parameter names.
QByteArray distinctParameters(qsizetype bytes)
{
    QByteArray line = "NOTE";
    for (int i = 0; line.size() < bytes; ++i)
        line += ";X-P" + QByteArray::number(i) + "=v";
    return card(line + ":x");
}

// The limit: a folded note of the same size.
QByteArray plainNote(qsizetype bytes)
{
    QByteArray line = "NOTE:";
    while (line.size() < bytes)
        line += QByteArray(70, 'x') + "\r\n ";
    return card(line + "x");
}

void read(benchmark::State& state, QByteArray (*shape)(qsizetype))
{
    const QByteArray input = shape(state.range(0) * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseVCards(input));
    state.SetBytesProcessed(state.iterations() * input.size());
}

} // namespace

BENCHMARK_CAPTURE(read, soft_breaks_without_colon, softBreaksWithoutColon)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, distinct_parameters, distinctParameters)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, plain_note_limit, plainNote)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
