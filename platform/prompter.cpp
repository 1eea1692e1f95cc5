#include "platform/prompter.h"

#include "platform/adapter_slot.h"
#include "platform/app_info.h"

namespace {

// Without a desktop no one can answer a box: going on with a guessed answer would hide
// the fault, so the program stops and says which box it could not show.
class UnansweredPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt) override
    {
        qFatal("No prompter is installed to answer the box \"%s\": %s",
               qUtf8Printable(prompt.title), qUtf8Printable(prompt.text));
    }
};

AdapterSlot<Prompter>& slot()
{
    static UnansweredPrompter none;
    static AdapterSlot<Prompter> slot(none);
    return slot;
}

} // namespace

Prompter& prompter()
{
    return slot().current();
}

void setPrompter(Prompter* replacement)
{
    slot().install(replacement);
}

void setDesktopPrompter(Prompter* desktop)
{
    slot().installDesktop(desktop);
}

void showMessage(const QString& text, PromptIcon icon)
{
    prompter().ask({text, applicationTitle(), PromptButtons::Ok, icon, PromptAnswer::Ok});
}

bool confirm(const QString& text, PromptIcon icon)
{
    return prompter().ask({text, applicationTitle(), PromptButtons::YesNo, icon,
                           PromptAnswer::No}) == PromptAnswer::Yes;
}
