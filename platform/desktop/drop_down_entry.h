#pragma once
// A drop-down's chosen entry where a screen reader reads it: Orca speaks a drop-down by its
// label and the entry selected in its list, which Qt selects only while the list is open.

class QComboBox;

// Keeps the entry `box` shows selected in its list, now and whenever it changes. Call it
// once the box has its list (after setView).
void selectChosenEntryInList(QComboBox* box);
