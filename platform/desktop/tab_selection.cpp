#include "platform/desktop/tab_selection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

bool selectsOnFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

class LateTabSelection final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || event->type() != QEvent::FocusIn ||
            !selectsOnFocus(static_cast<QFocusEvent*>(event)->reason()) || box->hasSelectedText() ||
            !box->inputMask().isEmpty())
            return QObject::eventFilter(watched, event);
        // The box gets the focus without selecting; the focus news follows this event.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &plain);
        QMetaObject::invokeMethod(
            box,
            [box = QPointer<QLineEdit>(box)] {
                if (box && box->hasFocus())
                    box->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }
};

} // namespace

void selectAfterTheFocusIsTold(QObject& owner)
{
    qApp->installEventFilter(new LateTabSelection(&owner));
}
