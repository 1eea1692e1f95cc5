#include "app/application_setup.h"

#include "platform/desktop/alt_letters.h"
#include "platform/desktop/data_icons.h"
#include "platform/desktop/tab_selection.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setWindowIcon(dataIcon(QStringLiteral("tressaline.png")));
    // The desktop id, which Wayland compositors and the portals match the window with.
    QApplication::setDesktopFileName(QStringLiteral("org.tressaline.Tressaline"));
    takeEachAltTapOnce(*qApp);
    selectAfterTheFocusIsTold(*qApp);
}
