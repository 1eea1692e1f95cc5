#include "platform/twips.h"

#include <algorithm>
#include <cmath>

double twipsPerPixel(double logicalDpi)
{
    return 1440.0 / logicalDpi;
}

int twipsToPixels(double twips, double logicalDpi)
{
    // nearbyint rounds with the default mode, to nearest with halves to even.
    return int(std::nearbyint(twips / twipsPerPixel(logicalDpi)));
}

int devicePixelStep(double devicePixelRatio)
{
    for (int pixels = 1; pixels <= 8; ++pixels) {
        const double device = pixels * devicePixelRatio;
        if (std::abs(device - std::round(device)) < 1e-6)
            return pixels;
    }
    // No step of a few pixels is whole: the ratio is left to Qt.
    return 1;
}

int wholeDevicePixels(int pixels, double devicePixelRatio)
{
    const int step = devicePixelStep(devicePixelRatio);
    return (pixels + step - 1) / step * step;
}

PixelSpan twipsToPixelSpan(double start, double length, double logicalDpi, double devicePixelRatio)
{
    const int first = twipsToPixels(start, logicalDpi);
    const int pixels = twipsToPixels(length, logicalDpi);
    if (pixels <= 0)
        return {first, pixels};
    const int step = devicePixelStep(devicePixelRatio);
    const auto onDevicePixel = [step](int pixel) {
        return int(std::nearbyint(double(pixel) / step)) * step;
    };
    const int snappedFirst = onDevicePixel(first);
    const int snappedLast = std::max(snappedFirst, onDevicePixel(first + pixels - 1));
    return {snappedFirst, snappedLast - snappedFirst + 1};
}

double pixelsToTwips(int pixels, double logicalDpi)
{
    return pixels * twipsPerPixel(logicalDpi);
}
