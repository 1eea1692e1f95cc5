#pragma once
// The production prompter: a modal QMessageBox over the active window.

#include "prompter.h"

class QtPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt) override;
};
