#pragma once
// Installs the desktop's own adapters of platform/: the QMessageBox prompter, the Qt file
// dialog, the desktop opener, the application's beep and the X11 window system. What a
// test installs with setX() stands in front of them; setX(nullptr) puts them back.
// contactmgr/desktop/desktop_adapters.h installs these and the contact manager's.

void installDesktopPlatformAdapters();
