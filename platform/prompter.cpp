#include "platform/prompter.h"

#include "platform/app_info.h"
#include "platform/qt_prompter.h"

namespace {
Prompter* installed = nullptr;
}

Prompter& prompter()
{
    static QtPrompter qtPrompter;
    return installed ? *installed : qtPrompter;
}

void setPrompter(Prompter* replacement)
{
    installed = replacement;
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
