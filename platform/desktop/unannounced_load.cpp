#include "platform/desktop/unannounced_load.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QWidget>

namespace {

QWidget* quietWindow = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

void endQuiet()
{
    if (!quietWindow)
        return;
    QAccessible::installUpdateHandler(previousHandler);
    quietWindow = nullptr;
}

// Whether `object` lies in the quiet window, its drop-downs' lists (windows of their own)
// included.
bool inQuietWindow(const QObject* object)
{
    for (; object; object = object->parent()) {
        if (object == quietWindow)
            return true;
        if (const auto* widget = qobject_cast<const QWidget*>(object);
            widget && widget->isWindow() && widget->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

void dropQuietNews(QAccessibleEvent* event)
{
    if (inQuietWindow(event->object()))
        return;
    const QAccessible::UpdateHandler previous = previousHandler;
    endQuiet();
    // Qt offers no way to hand this one on to the bridge: it is lost, the next news is
    // told. A handler installed before gets it.
    if (previous)
        previous(event);
}

} // namespace

void loadUnannounced(QWidget& window, const std::function<void()>& load)
{
    if (quietWindow) {
        load();
        return;
    }
    quietWindow = &window;
    previousHandler = QAccessible::installUpdateHandler(dropQuietNews);
    const auto quietEnds = qScopeGuard(endQuiet);
    load();
}
