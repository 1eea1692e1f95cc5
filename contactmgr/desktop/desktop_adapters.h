#pragma once
// Installs every adapter of the desktop: platform/'s (the message box, the file dialog,
// the opener, the beep, X11) and the contact manager's D-Bus client. The program's
// start-up and the test main of the tests that show windows call it once; what a test
// installs with setX() stands in front of them, and setX(nullptr) puts them back.

void installDesktopAdapters();
