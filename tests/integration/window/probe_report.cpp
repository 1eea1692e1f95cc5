/*
 * One event loop serves a timer that polls for the window and reports it once, and a notifier on
 * standard input that ends the loop, even if no window ever came.
 */
#include "tests/integration/window/probe_report.h"

#include "tests/gui/layout/caption_check.h"

#include <cstdio>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace {
void print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Output to a pipe is block-buffered, so without the flush a waiting reader would see nothing
    // while the loop runs.
    std::fflush(stdout);
}
} // namespace

int reportShownWindow(const std::function<QWidget*()>& shownWindow, bool captions,
                      const std::function<QList<ClippedCaption>(QWidget&)>& check)
{
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = shownWindow();
        // A window not yet exposed is looked at again on the next tick, 50 ms later.
        if (!shown || !shown->isVisible() || !shown->windowHandle() ||
            !shown->windowHandle()->isExposed())
            return;
        poll.stop();
        print(QStringLiteral("WINDOW %1").arg(shown->winId()));
        if (captions) {
            print(QStringLiteral("RATIO %1").arg(shown->devicePixelRatioF()));
            // Line breaks in a caption become blanks, keeping one fault on one line: "Save\nAs"
            // prints as "Save As".
            for (const ClippedCaption& fault : check(*shown))
                print(
                    QStringLiteral("CLIPPED %1: \"%2\" %3")
                        .arg(fault.control, QString(fault.text).replace(u'\n', u' '), fault.fault));
            print(QStringLiteral("DONE"));
        }
    });
    poll.start();

    // Input closed: the test is done with the window.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char byte = 0;
        // 0 is end of input and -1 an error; both end the loop, while a byte that arrives is
        // dropped.
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            // Input at its end stays readable, so the notifier would keep firing while the windows
            // close.
            input.setEnabled(false);
            QApplication::closeAllWindows();
            QCoreApplication::exit(0);
        }
    });
    return QApplication::exec();
}
