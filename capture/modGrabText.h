#pragma once
// Browser text capture: finds the browser's main window among the top-level windows,
// copies its selection with Ctrl+C and returns the clipboard's text. Keeps no state.

#include "platform/window_system.h"

#include <chrono>
#include <optional>
#include <QString>

// How long the browser may take to handle Ctrl+C: a screen reader that is asked about
// every key before the browser acts on it can hold a key up for seconds.
inline constexpr std::chrono::milliseconds keyHandlingBound{10000};
// How long the browser may take to put its selection on the clipboard once it has handled
// Ctrl+C (after Ctrl+C when it cannot tell when it has).
inline constexpr std::chrono::milliseconds copyBound{1000};

// The selection of the front-most browser window, the top window never examined; no
// value when no browser window is open. The clipboard is cleared either way.
std::optional<QString> GetBrowserText();
// The front-most browser main window below the top window; none when no browser is open.
std::optional<WindowHandle> FindBrowserWindow();
// True when the title (its first 254 characters) holds a browser title word, in any case.
bool isBrowserWindow(WindowHandle window);
// True for an application's main window: visible, without parent, owned by nothing but
// a tool window, and no tool window itself.
bool isAppWindow(WindowHandle window);
bool isToolWindow(WindowHandle window);
// The clipboard's text after Ctrl+C was sent to `window`, with CR LF line ends; empty
// when it copied nothing.
QString CopySelection(WindowHandle window);
// `text` with every line feed that follows no carriage return made CR LF: browsers on
// X11 end lines with LF, the grab rules split lines at CR LF.
QString withCrLfLineEnds(const QString& text);
