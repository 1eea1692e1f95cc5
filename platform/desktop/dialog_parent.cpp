#include "platform/desktop/dialog_parent.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Between two boxes, and while the user works in another program, no window of ours
    // is active: a box without an owner would open behind a main window that stays on top.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* main = qobject_cast<QWidget*>(mainWindow());
    return main && main->isVisible() ? main : nullptr;
}

void setDialogOwner(QWidget& dialog, QWidget* owner)
{
    if (!owner)
        return;
    dialog.winId();
    owner->winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
}
