#pragma once
// The program-wide state, set up at start-up and kept until exit: the contact
// manager's objects, the per-slot arrays and the restart flag.

#include "contactmgr/act_objects.h"
#include "services/service_file.h"

#include <array>
#include <memory>
#include <QString>

extern std::unique_ptr<ActApplication> oActApp;
extern std::unique_ptr<ActDatabase> oActDB;
extern ActFields* oActFields;
extern ActViews* oActViews;
// The current-contact accessor and the list view, set by Get_Contact.
extern std::shared_ptr<ActView> oActContact;
extern std::shared_ptr<ActView> oActListView;

// Default field id per slot ("26", "25", "27", "30", "31", "32", "33", "0", "0", "0").
extern SlotTexts sDefaultFieldID;
// Per-slot value of the last read and field code of the selected service.
extern SlotTexts sFieldValue;
extern SlotTexts sFieldCode;

// Set when the user agreed to restart the contact manager.
extern bool bRestartACT;
// Index of the current preset button.
extern qint16 iPressedButton;

// Creates and opens the contact manager's objects and fills sDefaultFieldID.
// No trap of its own: a failure reaches the caller's.
void OpenACT();
// Releases the contact manager's objects.
void CloseACT();
