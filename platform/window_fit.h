#pragma once
// A window laid out at fixed places (in twips) that is larger than the free area of its
// screen at the desktop's scale: it shows its controls in a scroll area instead, so that
// every one stays within reach.

class QWidget;

// Before the top-level `window` is first shown: when it does not fit its screen's
// available area with the frame the window manager gives it, its controls move into a
// scroll area and the window takes the room there is. Nothing otherwise.
void scrollWhenLargerThanScreen(QWidget& window);
