#include "application_setup.h"

#include "data_icons.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setWindowIcon(dataIcon(QStringLiteral("tressaline.png")));
}
