/*
 * Holds the process-wide prompter: an installed replacement wins over the Qt one, built on first
 * use.
 */
#include "contactbook/windows/book_prompter.h"

#include "contactbook/windows/qt_book_prompter.h"

namespace {
BookPrompter* installed = nullptr;
}

BookPrompter& bookPrompter()
{
    static QtBookPrompter qtPrompter;
    return installed ? *installed : qtPrompter;
}

void setBookPrompter(BookPrompter* replacement)
{
    installed = replacement;
}
