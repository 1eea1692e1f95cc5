#include "platform/desktop/window_fit.h"

#include "platform/desktop/window_frame.h"

#include <algorithm>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Room for a title bar and borders that the window manager does not tell in advance.
const FrameExtents frameAllowance{8, 8, 40, 8};
} // namespace

QSize clientRoom(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    FrameExtents frame = frameExtents(window);
    if (frame == FrameExtents{})
        frame = frameAllowance;
    return clientRect(screen->availableGeometry(), frame).size();
}

QSize scrolledSize(QSize content, QSize room, int bar)
{
    QSize shown = content.boundedTo(room);
    if (content.height() > room.height())
        shown.setWidth(std::min(room.width(), content.width() + bar));
    if (content.width() > room.width())
        shown.setHeight(std::min(room.height(), content.height() + bar));
    return shown;
}

QPoint keptWithin(const QRect& outer, const QRect& available)
{
    const int left =
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
    const int top =
        std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
    return {left, top};
}

void scrollWhenLargerThanScreen(QWidget& window)
{
    const QSize room = clientRoom(window);
    const QSize size = window.size();
    if (size.width() <= room.width() && size.height() <= room.height())
        return;

    auto* content = new QWidget;
    content->setFixedSize(size);
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // A widget given a new parent is hidden; it keeps its place in the content.
        const bool hidden = child->isHidden();
        const QRect place = child->geometry();
        child->setParent(content);
        child->setGeometry(place);
        child->setVisible(!hidden);
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("windowScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    // The area fills the window also where the window manager takes a pixel more of the
    // screen for its frame than it told (a frame of odd device pixels at 1.5).
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    window.setFixedSize(scrolledSize(size, room, bar));
}
