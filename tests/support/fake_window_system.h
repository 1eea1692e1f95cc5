#pragma once
// Test double of the window system: a list of windows front to back, a clipboard, and
// a log of the calls made. Ctrl+C copies the selection of the window that has the focus,
// at once: every window has handled its input when asked.

#include "platform/window_system.h"

#include <optional>
#include <QStringList>

struct FakeWindow {
    QString title;
    bool visible = true;
    WindowHandle parent = 0;
    WindowHandle owner = 0;
    bool tool = false;
    // What Ctrl+C puts on the clipboard while this window has the focus; none copies nothing.
    std::optional<QString> selection;
    // The process id of the window's program; 0 when it gives none.
    std::uint32_t pid = 0;
};

class FakeWindowSystem final : public WindowSystem {
public:
    FakeWindowSystem() { setWindowSystem(this); }
    ~FakeWindowSystem() override { setWindowSystem(nullptr); }
    FakeWindowSystem(const FakeWindowSystem&) = delete;
    FakeWindowSystem& operator=(const FakeWindowSystem&) = delete;

    // Adds a window behind all others; its handle is its place in the list plus 1.
    WindowHandle add(const FakeWindow& window);
    FakeWindow& window(WindowHandle handle) { return windows[qsizetype(handle - 1)]; }

    QList<WindowHandle> topLevelWindows() override;
    QString windowTitle(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    WindowHandle parent(WindowHandle window) override;
    WindowHandle owner(WindowHandle window) override;
    bool isToolWindow(WindowHandle window) override;
    std::uint32_t processId(WindowHandle window) override;
    void bringToFront(WindowHandle window) override;
    void sendCtrlC() override;
    bool waitForInputHandled(WindowHandle window, std::chrono::milliseconds bound) override;
    void clearClipboard() override;
    bool waitForClipboardOwnerChange(std::chrono::milliseconds bound) override;
    QString clipboardText() override;

    QList<FakeWindow> windows; // front to back
    QString clipboard;
    WindowHandle focused = 0;
    // The actions in the order they were made: "clear", "front <handle>", "ctrl+c",
    // "handled <handle>", "wait", "read"; with the time each was made.
    QStringList actions;
    QList<std::chrono::steady_clock::time_point> actionTimes;

private:
    void record(const QString& action);
    bool m_ownerChanged = false;
};
