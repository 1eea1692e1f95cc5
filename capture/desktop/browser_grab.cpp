#include "capture/desktop/browser_grab.h"

#include "capture/desktop/primary_selection.h"
#include "capture/modGrabText.h"
#include "capture/page_entity.h"
#include "platform/desktop_session.h"

#include <QGuiApplication>

namespace {

// The front browser's X11 window, `ownWindow` put in front first so that the walk passes
// over it; none where there is no X11 browser window to be seen.
std::optional<WindowHandle> frontBrowserWindow(WindowHandle ownWindow)
{
    WindowSystem& windows = windowSystem();
    if (!isWaylandSession()) {
        // Without a window manager nothing keeps this window on top, so it goes to the
        // front itself first.
        windows.bringToFront(ownWindow);
        return FindBrowserWindow();
    }
    // A Wayland session without XWayland, or one that refuses us, has no X11 browsers.
    if (!windows.reachable())
        return std::nullopt;
    // A native Wayland window is none of X11's: it cannot take part in the walk.
    if (QGuiApplication::platformName() == u"xcb")
        windows.bringToFront(ownWindow);
    return FindBrowserWindow();
}

std::optional<QJsonObject> askBridgeFor(PageQuestion question,
                                        const std::optional<WindowHandle>& browser)
{
    return askPageBridges(question, browser ? windowSystem().processId(*browser) : 0);
}

} // namespace

QString grabBrowserText(WindowHandle ownWindow)
{
    const std::optional<WindowHandle> browser = frontBrowserWindow(ownWindow);
    // On X11 the front browser is the window found; without one there is nothing to ask.
    if (browser || isWaylandSession()) {
        if (const std::optional<QJsonObject> answer =
                askBridgeFor(PageQuestion::Selection, browser))
            return withCrLfLineEnds(pageSelection(*answer));
    }
    if (!isWaylandSession())
        return GetBrowserText().value_or(QString());
    // The user's clipboard is cleared only for an X11 browser asked to copy. A
    // compositor may refuse an X11 client the focus or its keys; the browser's
    // selection is then still the PRIMARY one.
    if (browser) {
        if (const QString text = CopySelection(*browser); !text.isEmpty())
            return text;
    }
    return primarySelectionText();
}

std::optional<QJsonObject> askFrontBrowser(PageQuestion question, WindowHandle ownWindow)
{
    const std::optional<WindowHandle> browser = frontBrowserWindow(ownWindow);
    if (!browser && !isWaylandSession())
        return std::nullopt;
    return askBridgeFor(question, browser);
}
