#include "platform/desktop/screen_twips.h"

#include <QGuiApplication>
#include <QScreen>

double screenLogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int twipsToPixels(double twips)
{
    return twipsToPixels(twips, screenLogicalDpi());
}

double pixelsToTwips(int pixels)
{
    return pixelsToTwips(pixels, screenLogicalDpi());
}
