#include "app/application_setup.h"

#include "platform/data_icons.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setWindowIcon(dataIcon(QStringLiteral("tressaline.png")));
}
