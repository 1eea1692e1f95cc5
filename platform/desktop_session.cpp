#include "platform/desktop_session.h"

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
    // grab reads the same selection, which XWayland passes on. sway honours neither (it
    // centres floating X11 windows and keeps none above) and its X11 clients miss the
    // click that focuses them, the first click on a grab button: there the native window
    // is the better one.
    for (const QString& desktop : session.currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        if (desktop.compare(u"sway", Qt::CaseInsensitive) == 0)
            return {};
    }
    return QByteArrayLiteral("xcb");
}
