#include "capture/browser_grab.h"

#include "capture/modGrabText.h"
#include "capture/primary_selection.h"
#include "platform/desktop_session.h"

#include <QGuiApplication>

QString grabBrowserText(WindowHandle ownWindow)
{
    WindowSystem& windows = windowSystem();
    if (!isWaylandSession()) {
        // The grab passes over the front window as ours. Without a window manager
        // nothing keeps this window on top, so it goes to the front itself first.
        windows.bringToFront(ownWindow);
        return GetBrowserText().value_or(QString());
    }
    // A Wayland session without XWayland, or one that refuses us, has no X11 browsers.
    if (windows.reachable()) {
        // A native Wayland window is none of X11's: it cannot take part in the walk.
        if (QGuiApplication::platformName() == u"xcb")
            windows.bringToFront(ownWindow);
        // The user's clipboard is cleared only for an X11 browser asked to copy. A
        // compositor may refuse an X11 client the focus or its keys; the browser's
        // selection is then still the PRIMARY one.
        if (const std::optional<WindowHandle> browser = FindBrowserWindow()) {
            if (const QString text = CopySelection(*browser); !text.isEmpty())
                return text;
        }
    }
    return primarySelectionText();
}
