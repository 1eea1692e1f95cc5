#pragma once
// Geometry is kept in twips (1/1440 inch); this is the one conversion to pixels.

// Twips per pixel of a screen with the given logical DPI (15 at 96 DPI).
double twipsPerPixel(double logicalDpi);

// Twips to pixels, rounded to the nearest whole number, a half going to the even one.
int twipsToPixels(double twips, double logicalDpi);

// Pixels to twips (exact, no rounding).
double pixelsToTwips(int pixels, double logicalDpi);

// The same conversions for the primary screen (96 DPI when there is none).
double screenLogicalDpi();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
