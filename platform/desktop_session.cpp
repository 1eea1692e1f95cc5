#include "desktop_session.h"

#include <QStringList>

SessionEnvironment sessionEnvironment()
{
    return {qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"),
            qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("QT_QPA_PLATFORM"),
            qEnvironmentVariable("DISPLAY")};
}

bool isWaylandSession(const SessionEnvironment& session)
{
    return !session.waylandDisplay.isEmpty() ||
           session.sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0;
}

bool isWaylandSession()
{
    return isWaylandSession(sessionEnvironment());
}

QByteArray chosenQtPlatform(const SessionEnvironment& session)
{
    if (!session.qtPlatform.isEmpty() || !isWaylandSession(session) || session.x11Display.isEmpty())
        return {};
    // A native Wayland window can neither place itself nor stay above the others; through
    // XWayland the window keeps both where the compositor honours X11 requests, and the
    // grab reads the same selection, which XWayland passes on. Compositors that place X11
    // windows themselves gain nothing from it: there the native window is kept.
    for (const QString& desktop : session.currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        if (desktop.compare(u"sway", Qt::CaseInsensitive) == 0)
            return {};
    }
    return QByteArrayLiteral("xcb");
}
