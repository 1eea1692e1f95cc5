#include "tests/integration/window/desktop_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

QString waitForOutputLine(DesktopProgram& program, const QString& word, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        for (const QString& line : program.output().split(u'\n'))
            if (line.startsWith(word + u' '))
                return line.mid(word.size() + 1).trimmed();
        // The program's output is read by the event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    } while (!deadline.hasExpired() && program.running());
    return QString();
}

double desktopDpi(const PrivateDesktop& desktop)
{
    DesktopProgram probe(desktop, placeProbeExecutable(), {QStringLiteral("dpi")});
    if (!probe.waitForExit(20000))
        return 0;
    return waitForOutputLine(probe, QStringLiteral("DPI"), 0).toDouble();
}

QString placeProbeExecutable()
{
    return QStringLiteral(TRESSALINE_TEST_PLACE_PROBE);
}
