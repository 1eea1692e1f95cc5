#include "platform/desktop/alt_letters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

class AltLetterDropper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && isAltLetter(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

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

} // namespace

bool isAltLetter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key.text().isEmpty() && key.text().front().isPrint();
}

void dropAltLetters(QWidget* box)
{
    box->installEventFilter(new AltLetterDropper(box));
}

void takeEachAltTapOnce(QObject& owner)
{
    qApp->installEventFilter(new AltTapCopyDropper(&owner));
}
