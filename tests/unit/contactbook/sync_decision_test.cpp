// Every rule of the two-way sync, one row each: the contact here, what both sides last
// agreed on and the server's card, and what the sync does with them.
#include "contactbook/carddav/sync_decision.h"
#include "contactbook/store/field_catalogue.h"

#include <gtest/gtest.h>

namespace {

SyncContent named(const char* name)
{
    SyncContent content;
    content.fields.insert(FieldId::Contact, QString::fromLatin1(name));
    return content;
}

const std::optional<SyncContent> none = std::nullopt;
const SyncContent A = named("Ann");
const SyncContent B = named("Ann Bell");
const SyncContent C = named("Ann Carr");

struct Row {
    const char* rule;
    std::optional<SyncContent> here;
    std::optional<SyncContent> synced;
    ServerSide serverSide;
    SyncContent server;
    SyncAction expected;
    bool conflictCopy = false;
};

constexpr ServerSide same = ServerSide::Unchanged;
constexpr ServerSide deleted = ServerSide::Deleted;
constexpr ServerSide card = ServerSide::Card;

const Row rows[] = {
    {"nothing changed on either side", A, A, same, {}, SyncAction::Nothing},
    {"the server only rewrote the card", A, A, card, A, SyncAction::KeepAgreed},
    {"a card changed only there changes the contact here", A, A, card, B, SyncAction::TakeServer},
    {"a contact changed only here goes there", B, A, same, {}, SyncAction::PutChange},
    {"a change here goes there over a card the server only rewrote", B, A, card, A,
     SyncAction::PutChange},
    {"a new contact goes there", A, none, same, {}, SyncAction::UploadNew},
    {"a new card there comes here", none, none, card, A, SyncAction::AddHere},
    {"a card deleted there deletes an unchanged contact",
     A,
     A,
     deleted,
     {},
     SyncAction::DeleteHere},
    {"a contact deleted here deletes its card there", none, A, same, {}, SyncAction::DeleteThere},
    {"a contact deleted here deletes a card the server only rewrote", none, A, card, A,
     SyncAction::DeleteThere},
    {"a change here outlives the deletion there", B, A, deleted, {}, SyncAction::UploadNew},
    {"a change there outlives the deletion here", none, A, card, B, SyncAction::AddHere},
    {"deleted on both sides", none, A, deleted, {}, SyncAction::Forget},
    {"changed on both sides: a conflict", B, A, card, C, SyncAction::KeepBoth},
    {"changed alike on both sides", B, A, card, B, SyncAction::KeepAgreed},
    {"the contact's own card found by its UID", A, none, card, A, SyncAction::KeepAgreed},
    {"a card found by its UID that differs, or a 412's refetch: a conflict", A, none, card, B,
     SyncAction::KeepBoth},
    {"a new contact deleted before it reached the server",
     none,
     none,
     same,
     {},
     SyncAction::Forget},
    {"a conflict copy stays here", A, none, same, {}, SyncAction::Nothing, true},
    {"a conflict copy deleted here leaves nothing", none, none, same, {}, SyncAction::Forget, true},
};

TEST(SyncDecision, EveryRuleOfTheTwoWaySync)
{
    for (const Row& row : rows) {
        const SyncSides sides{row.here, row.synced, row.serverSide, row.server, row.conflictCopy};
        EXPECT_STREQ(syncActionName(decideSync(sides)), syncActionName(row.expected)) << row.rule;
    }
}

} // namespace
