#pragma once
// Geometry is kept in twips (1/1440 inch); this is the one conversion to pixels.

// Twips per pixel of a screen with the given logical DPI (15 at 96 DPI).
double twipsPerPixel(double logicalDpi);

// Twips to pixels, rounded to the nearest whole number, a half going to the even one.
int twipsToPixels(double twips, double logicalDpi);

// A control's extent along one axis: its first pixel and how many pixels it takes.
struct PixelSpan {
    int first = 0;
    int length = 0;
    bool operator==(const PixelSpan&) const = default;
};

// The fewest pixels that take whole device pixels at `devicePixelRatio` (2 at 1.5, 4 at
// 1.25, 1 at a whole ratio).
int devicePixelStep(double devicePixelRatio);

// `pixels` rounded up to the next length that takes whole device pixels.
int wholeDevicePixels(int pixels, double devicePixelRatio);

// A control's place and size along one axis in twips as pixels: the first and the last
// pixel each go to the nearest one that starts on a whole device pixel. At a fractional
// ratio Qt draws a frame's line that starts inside a device pixel into the device pixel
// before it, where the control's clip or its viewport takes it away.
PixelSpan twipsToPixelSpan(double start, double length, double logicalDpi, double devicePixelRatio);

// Pixels to twips (exact, no rounding).
double pixelsToTwips(int pixels, double logicalDpi);
