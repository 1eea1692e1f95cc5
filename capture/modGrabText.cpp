#include "capture/modGrabText.h"

#include "config/settings.h"

#include <QRegularExpression>
#include <QStringList>
#include <thread>

namespace {

// The title words setting: comma-separated, blanks around a word ignored.
QStringList browserTitleWords()
{
    QStringList words;
    for (const QString& word : settingText(SettingKey::BrowserTitleWords).split(u','))
        if (const QString trimmed = word.trimmed(); !trimmed.isEmpty())
            words.append(trimmed);
    return words;
}

} // namespace

std::optional<QString> GetBrowserText()
{
    windowSystem().clearClipboard();
    const std::optional<WindowHandle> browser = FindBrowserWindow();
    if (!browser)
        return std::nullopt;
    return CopySelection(*browser);
}

std::optional<WindowHandle> FindBrowserWindow()
{
    const QList<WindowHandle> frontToBack = windowSystem().topLevelWindows();
    // The top window is normally our own main window, whose grab button was just pressed.
    for (qsizetype i = 1; i < frontToBack.size(); ++i) {
        if (isBrowserWindow(frontToBack[i]) && isAppWindow(frontToBack[i]))
            return frontToBack[i];
    }
    return std::nullopt;
}

bool isBrowserWindow(WindowHandle window)
{
    const QString title = windowSystem().windowTitle(window).left(254);
    for (const QString& word : browserTitleWords())
        if (title.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isAppWindow(WindowHandle window)
{
    WindowSystem& windows = windowSystem();
    if (!windows.isVisible(window))
        return false;
    if (windows.parent(window) != 0)
        return false;
    if (const WindowHandle owner = windows.owner(window); owner != 0 && !isToolWindow(owner))
        return false;
    return !isToolWindow(window);
}

bool isToolWindow(WindowHandle window)
{
    return windowSystem().isToolWindow(window);
}

QString CopySelection(WindowHandle window)
{
    WindowSystem& windows = windowSystem();
    windows.clearClipboard();
    windows.bringToFront(window);
    // Let the window become active before the keystroke arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    windows.sendCtrlC();
    // A browser with nothing selected takes no clipboard: the wait for the copy is short,
    // and it starts once the browser has handled the keys, however late that is.
    windows.waitForInputHandled(window, keyHandlingBound);
    windows.waitForClipboardOwnerChange(copyBound);
    windows.bringToFront(window);
    return withCrLfLineEnds(windows.clipboardText());
}

QString withCrLfLineEnds(const QString& text)
{
    static const QRegularExpression bareLineFeed(QStringLiteral("(?<!\\r)\\n"));
    return QString(text).replace(bareLineFeed, QStringLiteral("\r\n"));
}
