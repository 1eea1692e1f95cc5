#include "tests/support/fake_window_system.h"

WindowHandle FakeWindowSystem::add(const FakeWindow& window)
{
    windows.append(window);
    return WindowHandle(windows.size());
}

QList<WindowHandle> FakeWindowSystem::topLevelWindows()
{
    QList<WindowHandle> handles;
    for (qsizetype i = 0; i < windows.size(); ++i)
        handles.append(WindowHandle(i + 1));
    return handles;
}

QString FakeWindowSystem::windowTitle(WindowHandle handle)
{
    return window(handle).title;
}

bool FakeWindowSystem::isVisible(WindowHandle handle)
{
    return window(handle).visible;
}

WindowHandle FakeWindowSystem::parent(WindowHandle handle)
{
    return window(handle).parent;
}

WindowHandle FakeWindowSystem::owner(WindowHandle handle)
{
    return window(handle).owner;
}

bool FakeWindowSystem::isToolWindow(WindowHandle handle)
{
    return window(handle).tool;
}

std::uint32_t FakeWindowSystem::processId(WindowHandle handle)
{
    return window(handle).pid;
}

void FakeWindowSystem::bringToFront(WindowHandle handle)
{
    record(QStringLiteral("front %1").arg(handle));
    focused = handle;
}

void FakeWindowSystem::sendCtrlC()
{
    record(QStringLiteral("ctrl+c"));
    if (focused == 0)
        return;
    if (const std::optional<QString>& selection = window(focused).selection) {
        clipboard = *selection;
        m_ownerChanged = true;
    }
}

bool FakeWindowSystem::waitForInputHandled(WindowHandle handle, std::chrono::milliseconds)
{
    record(QStringLiteral("handled %1").arg(handle));
    return true;
}

void FakeWindowSystem::clearClipboard()
{
    record(QStringLiteral("clear"));
    clipboard.clear();
    m_ownerChanged = false;
}

bool FakeWindowSystem::waitForClipboardOwnerChange(std::chrono::milliseconds)
{
    record(QStringLiteral("wait"));
    return m_ownerChanged;
}

QString FakeWindowSystem::clipboardText()
{
    record(QStringLiteral("read"));
    return clipboard;
}

void FakeWindowSystem::record(const QString& action)
{
    actions.append(action);
    actionTimes.append(std::chrono::steady_clock::now());
}
