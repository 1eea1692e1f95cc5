#include "act_objects.h"

#include "app_error.h"

namespace {
ContactManager* installed = nullptr;
} // namespace

ContactManager& contactManager()
{
    if (!installed)
        throw AppError(ErrorNumber::CantCreateObject);
    return *installed;
}

void setContactManager(ContactManager* replacement) { installed = replacement; }
