#include "platform/window_fit.h"

#include "platform/window_frame.h"

#include <algorithm>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace {
// Room for a title bar and borders that the window manager does not tell in advance.
const FrameExtents frameAllowance{8, 8, 40, 8};
} // namespace

void scrollWhenLargerThanScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    FrameExtents frame = frameExtents(window);
    if (frame == FrameExtents{})
        frame = frameAllowance;
    const QSize room = clientRect(screen->availableGeometry(), frame).size();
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
    // The scroll bar of the side that does not fit takes room on the other side.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    QSize shown = size.boundedTo(room);
    if (size.height() > room.height())
        shown.setWidth(std::min(room.width(), size.width() + bar));
    if (size.width() > room.width())
        shown.setHeight(std::min(room.height(), size.height() + bar));
    window.setFixedSize(shown);
    area->setGeometry(QRect(QPoint(), shown));
    area->show();
}
