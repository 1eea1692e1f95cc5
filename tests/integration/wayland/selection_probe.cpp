// Shows a window on the Wayland display and prints what the grab's PRIMARY road reads
// once the window has the keyboard: "DESKTOP <text>" for the desktop's selection, then
// "OWN <text>" once the program's own selection took its place. Line ends are written as \r
// and \n, so that each answer is one line.
#include "capture/desktop/primary_selection.h"
#include "contactmgr/desktop/desktop_adapters.h"

#include <cstdio>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

namespace {

void print(const char* label, QString text)
{
    text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    std::printf("%s %s\n", label, text.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDesktopAdapters();
    QWidget window;
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowActive(&window, 10000)) {
        std::printf("NOFOCUS\n");
        return 1;
    }
    // The selection's offer follows the keyboard focus, in the compositor's own time.
    (void)QTest::qWaitFor([] { return !primarySelectionText().isEmpty(); }, 10000);
    print("DESKTOP", primarySelectionText());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("our own"), QClipboard::Selection);
    (void)QTest::qWaitFor([clipboard] { return clipboard->ownsSelection(); }, 10000);
    print("OWN", primarySelectionText());
    return 0;
}
