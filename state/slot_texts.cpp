/*
 * Looks up the built-in field code of a slot and raises the subscript error outside 0 to 9.
 */
#include "state/slot_texts.h"

#include "platform/app_error.h"

int defaultFieldCode(int slot)
{
    static constexpr int codes[SlotCount] = {26, 25, 27, 30, 31, 32, 33, 0, 0, 0};
    if (slot < 0 || slot >= SlotCount)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    return codes[slot];
}
