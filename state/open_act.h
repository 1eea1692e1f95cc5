#pragma once
// Opening and releasing the contact manager's objects held in the program state.

// Creates and opens the contact manager's objects and fills sDefaultFieldID.
// No trap of its own: a failure reaches the caller's.
void OpenACT();
// Releases the contact manager's objects.
void CloseACT();
