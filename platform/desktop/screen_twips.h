#pragma once
// The twips conversions (platform/twips.h) for the primary screen, 96 DPI when there is none.

#include "platform/twips.h"

double screenLogicalDpi();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
