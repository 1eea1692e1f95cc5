#include "platform/main_window.h"

#include <QObject>
#include <QPointer>

namespace {
QPointer<QObject>& held()
{
    static QPointer<QObject> window;
    return window;
}
} // namespace

void setMainWindow(QObject* window)
{
    held() = window;
}

QObject* mainWindow()
{
    return held();
}
