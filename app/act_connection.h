#pragma once
// The contact manager's objects the main window opens at start-up and releases at its
// end, and what phone formatting keeps of the contact manager for the program's run.

#include "contactmgr/act_objects.h"
#include "writeback/phone_format.h"

#include <memory>

struct ActConnection {
    std::unique_ptr<ActApplication> oActApp;
    std::unique_ptr<ActDatabase> oActDB;
    ActFields* oActFields = nullptr;
    ActViews* oActViews = nullptr;
    // The current-contact accessor and the list view, set by each read of the contact.
    std::shared_ptr<ActView> oActContact;
    std::shared_ptr<ActView> oActListView;
    // Outlives a restart of the contact manager: its folder and the user's mask stay.
    PhoneFormatCache phoneFormats;

    // Creates and opens the objects. No trap of its own: a failure reaches the caller's.
    void OpenACT();
    // Releases the objects.
    void CloseACT();
    // The objects writing into a contact asks, with the contact on screen now; asked afresh
    // at each write, since a read of the contact replaces oActContact.
    ActObjects objects();
};
