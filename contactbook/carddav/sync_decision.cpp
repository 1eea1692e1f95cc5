#include "contactbook/carddav/sync_decision.h"

SyncAction decideSync(const SyncSides& sides)
{
    const bool here = sides.here.has_value();
    if (sides.conflictCopy)
        // Kept for the user to settle, never taken to the server.
        return here ? SyncAction::Nothing : SyncAction::Forget;
    const bool changedHere = here && sides.here != sides.synced;

    switch (sides.serverSide) {
    case ServerSide::Deleted:
        if (!here)
            return SyncAction::Forget;
        // A change made here outlives the deletion there.
        return changedHere ? SyncAction::UploadNew : SyncAction::DeleteHere;
    case ServerSide::Card:
        if (!here) {
            // A change made there outlives the deletion here; a card new there comes here.
            if (sides.synced && sides.server == *sides.synced)
                return SyncAction::DeleteThere;
            return SyncAction::AddHere;
        }
        if (sides.server == *sides.here)
            return SyncAction::KeepAgreed;
        if (!changedHere)
            return SyncAction::TakeServer;
        // A server that only rewrote the card changed nothing of it.
        if (sides.synced && sides.server == *sides.synced)
            return SyncAction::PutChange;
        return SyncAction::KeepBoth;
    case ServerSide::Unchanged:
        if (!here)
            return sides.synced ? SyncAction::DeleteThere : SyncAction::Forget;
        if (!sides.synced)
            return SyncAction::UploadNew;
        return changedHere ? SyncAction::PutChange : SyncAction::Nothing;
    }
    return SyncAction::Nothing;
}

const char* syncActionName(SyncAction action)
{
    switch (action) {
    case SyncAction::Nothing:
        return "Nothing";
    case SyncAction::KeepAgreed:
        return "KeepAgreed";
    case SyncAction::TakeServer:
        return "TakeServer";
    case SyncAction::AddHere:
        return "AddHere";
    case SyncAction::DeleteHere:
        return "DeleteHere";
    case SyncAction::Forget:
        return "Forget";
    case SyncAction::PutChange:
        return "PutChange";
    case SyncAction::UploadNew:
        return "UploadNew";
    case SyncAction::DeleteThere:
        return "DeleteThere";
    case SyncAction::KeepBoth:
        return "KeepBoth";
    }
    return "?";
}
