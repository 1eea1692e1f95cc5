#include "contactbook/windows/screen_reader_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Copies are posted to a window and are not spontaneous; real keys and a test's keys are.
class AltTapCopyDropper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !event->spontaneous() &&
            watched->isWindowType() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            const QWidget* menu = QApplication::activePopupWidget();
            return !menu || menu->windowHandle() != watched;
        }
        return QObject::eventFilter(watched, event);
    }
};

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

void dropAltTapCopies(QObject& owner)
{
    qApp->installEventFilter(new AltTapCopyDropper(&owner));
}

void selectAfterTheFocusIsTold(QObject& owner)
{
    qApp->installEventFilter(new LateTabSelection(&owner));
}
