#pragma once
// The text a grab takes from the browser: the front tab's selection through the browser
// extension's page bridge when it answers, which touches neither the clipboard nor the
// keyboard. Otherwise, on X11, the selection copied out of the browser window; on a
// Wayland session, where the browser's window is often not an X11 one, the PRIMARY
// selection when no X11 browser window is found.

#include "capture/desktop/page_bridge.h"
#include "platform/window_system.h"

#include <optional>
#include <QJsonObject>
#include <QString>

// The grabbed text with CR LF line ends; empty when there is none. `ownWindow` is the
// main window, put in front before the walk over the windows where it is an X11 window.
QString grabBrowserText(WindowHandle ownWindow);

// The front browser's answer to `question` through its page bridge: the bridge of the
// browser whose X11 window is in front, or, where no such window is found, the bridge the
// choice of frontAnswer takes; none when no bridge answers for it.
std::optional<QJsonObject> askFrontBrowser(PageQuestion question, WindowHandle ownWindow);
