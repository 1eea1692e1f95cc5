#include "platform/twips.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>

double twipsPerPixel(double logicalDpi)
{
    return 1440.0 / logicalDpi;
}

int twipsToPixels(double twips, double logicalDpi)
{
    // nearbyint rounds with the default mode, to nearest with halves to even.
    return int(std::nearbyint(twips / twipsPerPixel(logicalDpi)));
}

double pixelsToTwips(int pixels, double logicalDpi)
{
    return pixels * twipsPerPixel(logicalDpi);
}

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
