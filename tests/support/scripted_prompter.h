#pragma once
// Test double of the prompter: records every prompt and answers from a script,
// or with the prompt's default button when the script is empty.

#include "platform/prompter.h"

#include <QList>

class ScriptedPrompter final : public Prompter {
public:
    ScriptedPrompter() { setPrompter(this); }
    ~ScriptedPrompter() override { setPrompter(nullptr); }
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    PromptAnswer ask(const Prompt& prompt) override
    {
        prompts.append(prompt);
        return answers.isEmpty() ? prompt.defaultButton : answers.takeFirst();
    }

    QList<Prompt> prompts;
    QList<PromptAnswer> answers;
};
