#include "platform/desktop/window_frame.h"

#include "platform/desktop/x11_window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FrameExtents frameExtents(QWidget& window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11FrameExtents(window);
    window.winId();
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    return {margins.left(), margins.right(), margins.top(), margins.bottom()};
}

QRect outerRect(const QRect& client, const FrameExtents& frame)
{
    return client.adjusted(-frame.left, -frame.top, frame.right, frame.bottom);
}

QRect clientRect(const QRect& outer, const FrameExtents& frame)
{
    return outer.adjusted(frame.left, frame.top, -frame.right, -frame.bottom);
}
