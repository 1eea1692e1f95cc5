#pragma once
// The one reset of what is program-wide: every swappable service back to its default.

// The prompter, opener, file dialog, settings store, window system, beeper and contact
// manager back to the desktop's own. Tests start from here.
void resetProgramState();
