#pragma once
// What the program sets on its QApplication before the first window.

// The window icon and the desktop id. No application display name: Qt would append it
// to every window title, and each window's title is the program's own text
// ("Preferences", "Tressaline error", ...). Alt taps that a screen reader hands back
// and Tab into a line edit are taken in the order a screen reader follows.
void prepareApplication();
