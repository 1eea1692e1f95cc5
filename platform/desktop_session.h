#pragma once
// The kind of desktop session the program runs in, read from its environment: whether
// it is a Wayland session, and which Qt platform serves the main window best there.

#include <QByteArray>
#include <QString>

// What the environment tells about the session.
struct SessionEnvironment {
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString sessionType;    // XDG_SESSION_TYPE
    QString currentDesktop; // XDG_CURRENT_DESKTOP, a colon-separated list
    QString qtPlatform;     // QT_QPA_PLATFORM, the user's own choice
    QString x11Display;     // DISPLAY
};

SessionEnvironment sessionEnvironment();

// A Wayland compositor runs the session: windows of other programs cannot be seen there.
bool isWaylandSession(const SessionEnvironment& session);
bool isWaylandSession();

// The Qt platform plugin to ask for before the application starts; empty leaves the
// choice to Qt (and to a QT_QPA_PLATFORM the user set).
QByteArray chosenQtPlatform(const SessionEnvironment& session);
