#pragma once
// `tressaline --integrate`: Tressaline's command on the toolbar and the Tools menu of the
// contact manager's Contacts view, as ticking those two boxes of the integration dialog
// puts it there; for scripts that set up a desktop, such as the demo of scripts/run.

#include <QString>

enum class IntegrationOutcome {
    AlreadyInPlace, // both were there before
    Placed,         // the contact manager shows the command after its next start
    Refused,        // the contact manager could not be reached or refused a call
};

// Registers the command afresh (so that it starts this program) and adds what is missing.
// `problem` says why when the outcome is Refused.
IntegrationOutcome integrateIntoContactManager(QString& problem);
