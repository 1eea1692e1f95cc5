#pragma once
// The program-wide state, set up at start-up and kept until exit: the contact manager's
// objects, the per-slot arrays, the paths, the flags; and the one reset that puts it all
// back to its start, with every swappable service back to its default.

#include "contactmgr/act_objects.h"
#include "state/slot_texts.h"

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

// Path of the settings INI file; the file that an empty INI file argument stands for.
extern QString sSettingsFile;
// Folder of the service files, without a trailing separator.
extern QString sPresetsDir;
// Path of the selected service's file; empty until a service is selected.
extern QString sServiceFile;

// Set while the program itself preselects an entry of a main-window list, so that
// the selection event it triggers is not taken for the user's choice.
extern bool bFillingList;

// The contact manager's program folder, found on first use.
extern QString sACTPath;
// The mask of the user's own record, looked up once it is needed and kept once found.
extern QString sUserPhoneFormat;

// Every global above back to its start value, and the prompter, opener, file dialog,
// settings store, window system, beeper and contact manager back to the desktop's own.
// Tests start from here.
void resetProgramState();
