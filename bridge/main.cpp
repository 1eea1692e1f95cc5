// tressaline-page-bridge: the native messaging host of Tressaline's browser extension. The
// browser starts it; it carries Tressaline's questions to the extension and its answers
// back over the session bus, and ends when the browser closes its input.
#include "bridge/caller_check.h"
#include "bridge/page_bridge_host.h"

#include <cstdio>
#include <QCoreApplication>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<QString> browser = callingBrowser(app.arguments().mid(1));
    if (!browser) {
        std::fputs("tressaline-page-bridge: started by the browser for Tressaline's extension "
                   "only\n",
                   stderr);
        return 2;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fputs("tressaline-page-bridge: no session bus\n", stderr);
        return 1;
    }
    PageBridgeHost host(*browser, uint(::getppid()), STDIN_FILENO, STDOUT_FILENO);
    QObject::connect(&host, &PageBridgeHost::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
